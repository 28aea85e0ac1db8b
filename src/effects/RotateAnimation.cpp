#include "effects/RotateAnimation.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

void RotateAnimation::OnEnable() {
  // A disable and enable within one frame would otherwise leave the old action running too.
  updater.Dispose();
  updater = engine::timers::EveryFrame(
      [this] { Pose(engine::Time::timeAsDouble()); },
      {.owner = this, .lifetime = engine::timers::Lifetime::UntilDisabled});
}

void RotateAnimation::Pose(double seconds) {
  const double t = (seconds + offset) * speed;
  const float p = std::clamp(static_cast<float>(t - std::floor(t)), 0.f, 1.f);
  const float d = std::clamp(ease.Evaluate(p), 0.f, 1.f);
  transform().SetLocalEulerAngles(from + (to - from) * d);
}

ENGINE_REGISTER(RotateAnimation);
