// Reactive timers: one-shot, repeating and per-frame actions, each a disposable subscription that
// can end with an object's life (or its being disabled). They fire in the "tweens and timers"
// phase of the frame, after the tweens, on game time unless asked for unscaled time.
//
//   updater = engine::timers::EveryFrame([this] { Swing(); },
//                                        {.owner = this, .lifetime =
//                                        engine::timers::Lifetime::UntilDisabled});
//   engine::timers::After(0.5f, [this] { Finish(); }, {.owner = this});
#pragma once

#include "platform/tween/SmallFunction.h"

#include <cstdint>
#include <utility>

namespace engine {

class Object;

namespace timers {

enum class Lifetime : uint8_t {
  UntilDestroyed,  // ends when the owner is destroyed
  UntilDisabled,   // also ends as soon as the owner is found inactive or disabled at a frame's pass
};

struct TimerOptions {
  Object* owner = nullptr;  // a game object or component; none: lives until disposed or done
  Lifetime lifetime = Lifetime::UntilDestroyed;
  bool unscaled = false;  // true: counts real time, so it runs at time scale 0
};

using Action = SmallFunction<void()>;

}  // namespace timers

// The handle of a timer. Copies name the same timer; every call is safe after it has ended.
class Subscription {
 public:
  Subscription() = default;
  // Stops the timer: its action is not called again.
  void Dispose() const;
  // True until it is disposed, has fired (one-shot) or its owner has ended it.
  bool IsActive() const;

  uint32_t index() const { return index_; }
  uint32_t serial() const { return serial_; }
  friend bool operator==(const Subscription&, const Subscription&) = default;

 private:
  friend class TimerSystem;
  Subscription(uint32_t index, uint32_t serial) : index_(index), serial_(serial) {}
  uint32_t index_ = 0;
  uint32_t serial_ = 0;  // 0: no timer
};

namespace timers {

// Calls `action` once, `seconds` from now (at the first pass at or past that time; 0 or less: at
// this frame's pass, or the next frame's when subscribed from inside the pass).
Subscription After(float seconds, Action action, const TimerOptions& options = {});
// Calls `action` every `seconds` (> 0), first `seconds` from now. At most once a frame: ticks
// missed in a long frame are skipped, keeping the rhythm.
Subscription Every(float seconds, Action action, const TimerOptions& options = {});
// Calls `action` once a frame, from this frame's pass on.
Subscription EveryFrame(Action action, const TimerOptions& options = {});

// Running timers (for tests and the debug overlay).
int ActiveCount();

}  // namespace timers
}  // namespace engine
