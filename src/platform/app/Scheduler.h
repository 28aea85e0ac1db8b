// Runs routines and named delayed calls once per frame, after Update. Delayed calls live in pooled
// slots that are reused once they have run or been cancelled, so scheduling allocates nothing
// after warm-up (names longer than the string's inline buffer reuse the slot's old capacity).
#pragma once

#include "platform/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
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
    Behaviour* owner = nullptr;
    double due = 0;
    double interval = 0;  // <= 0: one-shot
    bool dead = false;
    std::string name;
    std::function<void()> action;
  };
  static constexpr uint32_t kDelayedChunk = 64;
  bool Ready(const RoutineWait& w) const;
  void Resume(Entry& e);
  void Finish(Entry& e);
  void Sweep();
  Delayed& Slot(uint32_t slot) {
    return delayedChunks_[slot / kDelayedChunk][slot % kDelayedChunk];
  }
  const Delayed& Slot(uint32_t slot) const {
    return delayedChunks_[slot / kDelayedChunk][slot % kDelayedChunk];
  }
  uint32_t TakeSlot();

  std::vector<Entry> routines_;
  // Slots stay in place while calls schedule more; `delayed_` lists the used ones in the order
  // they were scheduled, which is the order due calls run in.
  std::vector<std::unique_ptr<Delayed[]>> delayedChunks_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> delayed_;
  uint64_t nextId_ = 1;
  bool running_ = false;
  bool dirty_ = false;
};

}  // namespace engine
