/*
 * Forwards one-shot and repeating requests to the engine's timers after moving the caller's action
 * to the heap, so that what the timer stores stays small. The overloads that take an object pass
 * it on as the timer's owner.
 */
#include "core/utility/TimerUtils.h"

#include <memory>

namespace Veltrane::Utility {

namespace {
// The timers keep their actions inline; a shared pointer fits whatever the caller bound.
engine::timers::Action Wrap(TimerUtils::Action action) {
  // Copies of this lambda share one held action, and with it any state the action keeps.
  return [held = std::make_shared<TimerUtils::Action>(std::move(action))] {
    // Calling an empty std::function would throw, so an empty action does nothing when the timer
    // fires.
    if (*held) (*held)();
  };
}
}  // namespace

engine::Subscription TimerUtils::Delay(float second, Action action) {
  return engine::timers::After(second, Wrap(std::move(action)));
}
engine::Subscription TimerUtils::Interval(float second, Action action) {
  return engine::timers::Every(second, Wrap(std::move(action)));
}
engine::Subscription TimerUtils::Delay(float second, Action action, engine::Object* obj) {
  return engine::timers::After(second, Wrap(std::move(action)), {.owner = obj});
}
engine::Subscription TimerUtils::Interval(float second, Action action, engine::Object* obj) {
  return engine::timers::Every(second, Wrap(std::move(action)), {.owner = obj});
}

}  // namespace Veltrane::Utility
