// Frame timing: scaled game time (stands still at time scale 0), unscaled real time, fixed step.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;              // scaled game time since start
  double unscaledTime = 0;      // real time since start
  float deltaTime = 0;          // scaled frame time
  float unscaledDeltaTime = 0;  // real frame time
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime =
      1.f / 3.f;  // longer frames are clamped so a stall does not jump the game
  int maxFixedStepsPerFrame = 8;
  double fixedTime = 0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
  double lastClock = -1;
  double fixedAccumulator = 0;
};

// Static access to the running engine's time, in the vocabulary the game uses.
class Time {
 public:
  // Frame time; inside a fixed step it is the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float timeScale();
  // Negative scales are refused (std::invalid_argument).
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static int64_t frameCount();
  static float realtimeSinceStartup();
};

}  // namespace engine
