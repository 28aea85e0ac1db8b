// Routines: C++20 coroutines started on a behaviour and resumed once per frame by the engine.
//
//   engine::Routine Blink(Light* l) {
//     for (;;) { l->Toggle(); co_await engine::WaitForSeconds(0.5f); }
//   }
//   behaviour->StartRoutine(Blink(light));
//
// The first step runs inside StartRoutine. A routine ends when it returns, when it is stopped by
// its handle, or when its behaviour is disabled or destroyed.
#pragma once

#include "platform/routine/AsyncOperation.h"
#include "platform/routine/Coroutine.h"

#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { NextFrame, GameSeconds, RealSeconds, Operation, Predicate, Routine };
  Kind kind = Kind::NextFrame;
  int64_t frame = 0;  // NextFrame: resume on a frame after this one
  double until = 0;   // GameSeconds / RealSeconds: resume when the clock reaches it
  AsyncOperationPtr operation;
  std::function<bool()> predicate;
  uint64_t routine = 0;  // Routine: resume when that routine has ended
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(CoroutineHandle<promise_type>::from_promise(*this));
    }
    SuspendAlways initial_suspend() noexcept { return {}; }
    SuspendAlways final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = CoroutineHandle<promise_type>;

  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // Hands the coroutine over to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Identifies a started routine; 0 is none. Stopping an ended routine does nothing.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
int64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();

template <class Fill>
struct WaitAwaiter {
  Fill fill;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { fill(h.promise().wait); }
  void await_resume() const noexcept {}
};
template <class Fill>
WaitAwaiter<Fill> MakeWait(Fill f) {
  return WaitAwaiter<Fill>{std::move(f)};
}
}  // namespace detail

// Resumes on the next frame.
inline auto NextFrame() {
  return detail::MakeWait([](RoutineWait& w) {
    w = {};
    w.kind = RoutineWait::Kind::NextFrame;
    w.frame = detail::CurrentFrame();
  });
}
// Resumes once `seconds` of scaled game time have passed (stands still at time scale 0).
inline auto WaitForSeconds(float seconds) {
  return detail::MakeWait([seconds](RoutineWait& w) {
    w = {};
    w.kind = RoutineWait::Kind::GameSeconds;
    w.until = detail::CurrentGameTime() + seconds;
  });
}
// Resumes once `seconds` of unscaled real time have passed.
inline auto WaitForRealSeconds(float seconds) {
  return detail::MakeWait([seconds](RoutineWait& w) {
    w = {};
    w.kind = RoutineWait::Kind::RealSeconds;
    w.until = detail::CurrentRealTime() + seconds;
  });
}
// Resumes on the first frame on which the operation is done.
inline auto WaitFor(AsyncOperationPtr op) {
  return detail::MakeWait([op = std::move(op)](RoutineWait& w) {
    w = {};
    w.kind = RoutineWait::Kind::Operation;
    w.operation = op;
  });
}
// Resumes on the first frame on which `condition` holds (checked once per frame).
inline auto WaitUntil(std::function<bool()> condition) {
  return detail::MakeWait([c = std::move(condition)](RoutineWait& w) {
    w = {};
    w.kind = RoutineWait::Kind::Predicate;
    w.predicate = c;
  });
}
// Resumes on the first frame after the other routine has ended.
inline auto WaitFor(RoutineHandle other) {
  return detail::MakeWait([other](RoutineWait& w) {
    w = {};
    w.kind = RoutineWait::Kind::Routine;
    w.routine = other.id;
  });
}

}  // namespace engine
