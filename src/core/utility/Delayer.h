// One-shot actions after a number of seconds of game time, each with an id that can call it off.
#pragma once

#include "platform/object/Object.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Veltrane::Utility {

class Delayer {
 public:
  using Action = std::function<void()>;

  // Runs `action` once the game time has advanced by `duration` (at once, inside this call, when
  // it is 0 or less) and returns the delay's id. Game time stands still at time scale 0.
  static int32_t Delay(float duration, Action action);
  // As above, bound to `owner`: when the owner is destroyed first, the action is skipped.
  static int32_t Delay(float duration, engine::Object* owner, Action action);

  // The delay with this id will not call its action when its time comes.
  static void CancelDelay(int32_t delayId);

  static const std::vector<int32_t>& cancelledDelays() { return cancelled_; }
  // When a delay's time comes: takes one occurrence of its id off the cancelled list, and says
  // whether there was one (then the action does not run).
  static bool TakeCancelled(int32_t delayId);

 private:
  static std::vector<int32_t> cancelled_;
};

}  // namespace Veltrane::Utility
