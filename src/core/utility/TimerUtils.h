// One-shot and repeating timers in game time, each with a subscription that stops it; a timer
// bound to a scene object also stops when the object is destroyed.
#pragma once

#include "platform/object/Object.h"

#include <functional>
#include <memory>

namespace Veltrane::Utility {

class TimerUtils {
 public:
  using Action = std::function<void()>;

  // Stops its timer when disposed; copies share one timer.
  class Subscription {
   public:
    Subscription() = default;
    void Dispose() const {
      if (live_) *live_ = false;
    }
    bool IsDisposed() const { return !live_ || !*live_; }

   private:
    friend class TimerUtils;
    explicit Subscription(std::shared_ptr<bool> live) : live_(std::move(live)) {}
    std::shared_ptr<bool> live_;
  };

  // Calls `action` once, `second` seconds after this call (checked once per frame).
  static Subscription Delay(float second, Action action);
  // Calls `action` every `second` seconds, at most once per frame (a `second` of 0 or less: once).
  static Subscription Interval(float second, Action action);
  static Subscription Delay(float second, Action action, engine::Object* obj);
  static Subscription Interval(float second, Action action, engine::Object* obj);

 private:
  static Subscription Start(float second, bool repeat, Action action, engine::Object* obj);
};

}  // namespace Veltrane::Utility
