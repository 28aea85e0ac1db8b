/*
 * Computes each position from the game clock alone, not from the previous position, so errors do
 * not add up.
 */
#include "effects/SineMoveAnimation.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

void SineMoveAnimation::Awake() {
  updater = engine::timers::EveryFrame(
      [this] { Place(engine::Time::timeAsDouble()); },
      {.owner = this, .lifetime = engine::timers::Lifetime::UntilDisabled});
}

void SineMoveAnimation::Place(double seconds) {
  const double t = seconds * speed;
  // Folds time into a cycle of 2: t = 3.5 gives r = 1.5 and p = 0.5, halfway back.
  const double r = std::clamp(t - std::floor(t / 2) * 2, 0.0, 2.0);
  const float p = static_cast<float>(1 - std::abs(r - 1));  // triangle wave 0 -> 1 -> 0
  const float c = std::clamp(ease.Evaluate(p), 0.f, 1.f);
  transform().SetLocalPosition(startPos + (endPos - startPos) * c);
}

ENGINE_REGISTER(SineMoveAnimation);
