// Sets the engine's time scale at once, or eases it to a target over real (unscaled) seconds.
#pragma once

namespace engine {
class Engine;
}

class TimeManager {
 public:
  // An easing curve: progress 0..1 in, eased progress out.
  using Ease = float (*)(float t);
  static float OutQuad(float t) { return t * (2.f - t); }
  static float OutCirc(float t);
  static float Linear(float t) { return t; }

  // Stops a running ease where it is and sets the time scale.
  static void SetTime(float timeScale);
  // Stops a running ease where it is, then eases from the current scale to `timeScale` over
  // `duration` seconds of real time; it runs while the game time stands still.
  static void SetTime(float timeScale, float duration, Ease ease = &OutQuad);

  // Whether an ease started by SetTime is still running.
  static bool timeTween();
};
