// Runs routines and named delayed calls once per frame, after Update.
#pragma once

#include "platform/routine/Routine.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

class Scheduler {
 public:
  ~Scheduler();
  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Behaviour& owner);
  bool IsRunning(RoutineHandle handle) const;

  void Invoke(Behaviour& owner, std::string_view name, double due, double interval,
              std::function<void()> action);
  void CancelInvoke(Behaviour& owner, std::string_view name);  // empty name: all of them
  bool IsInvoking(const Behaviour& owner, std::string_view name) const;
  // Drops everything the behaviour owns (it is being destroyed).
  void Forget(Behaviour& owner);

  // One pass: resume ready routines, then run due delayed calls.
  void Run();
  size_t routineCount() const;

 private:
  struct Entry {
    uint64_t id;
    Routine::Handle handle;
    Behaviour* owner;
    bool running = false;
    bool dead = false;
  };
  struct Delayed {
    Behaviour* owner;
    std::string name;
    double due;
    double interval;  // <= 0: one-shot
    std::function<void()> action;
    bool dead = false;
  };
  bool Ready(const RoutineWait& w) const;
  void Resume(Entry& e);
  void Finish(Entry& e);
  void Sweep();

  std::vector<Entry> routines_;
  std::deque<Delayed> delayed_;  // a deque keeps elements in place while calls add more
  uint64_t nextId_ = 1;
  bool running_ = false;
  bool dirty_ = false;
};

}  // namespace engine
