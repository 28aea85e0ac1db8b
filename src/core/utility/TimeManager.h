// Sets the engine's time scale at once, or eases it to a target over real (unscaled) seconds.
#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

class TimeManager {
 public:
  // Stops a running ease where it is (without completing it) and sets the time scale.
  static void SetTime(float timeScale);
  // Stops a running ease where it is, then tweens from the current scale to `timeScale` over
  // `duration` seconds of real time, so it runs while the game time stands still.
  static void SetTime(float timeScale, float duration, engine::Ease ease);

  // The most recent ease started by SetTime with a duration (inactive once it has ended).
  static const engine::Tween& timeTween() { return timeTween_; }

 private:
  static inline engine::Tween timeTween_;
};
