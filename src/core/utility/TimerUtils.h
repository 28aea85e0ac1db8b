// One-shot and repeating timers on the engine's reactive timers, optionally ended with a scene
// object's life; each returns the subscription that stops it.
#pragma once

#include "platform/timers/Timers.h"

#include <functional>

namespace engine {
class Object;
}

namespace Veltrane::Utility {

class TimerUtils {
 public:
  using Action = std::function<void()>;

  // Calls `action` once, `second` seconds after this call (game time).
  static engine::Subscription Delay(float second, Action action);
  // Calls `action` every `second` seconds (> 0).
  static engine::Subscription Interval(float second, Action action);
  // As above; the subscription also ends when `obj` is destroyed.
  static engine::Subscription Delay(float second, Action action, engine::Object* obj);
  static engine::Subscription Interval(float second, Action action, engine::Object* obj);
};

}  // namespace Veltrane::Utility
