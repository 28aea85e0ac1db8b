// Swings its object's local rotation between two Euler poses along a curve, cycle after cycle,
// on game time. The pose jumps back to the curve's start at the end of each cycle.
#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/timers/Timers.h"

class RotateAnimation : public engine::Behaviour {
 public:
  float speed = 1.f;              // cycles per second
  float offset = 0.f;             // seconds added to the clock, so copies do not swing in step
  engine::Vector3 from{0, 0, 0};  // Euler angles in degrees
  engine::Vector3 to{0, 0, 0};
  engine::AnimationCurve ease = engine::AnimationCurve::Linear(0, 0, 1, 1);  // over 0 ... 1
  engine::Subscription updater;  // the per-frame action while enabled

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(RotateAnimation, speed));
    f(ENGINE_FIELD(RotateAnimation, offset));
    f(ENGINE_FIELD(RotateAnimation, from));
    f(ENGINE_FIELD(RotateAnimation, to));
    f(ENGINE_FIELD(RotateAnimation, ease));
  }

  void OnEnable() override;

  // Sets the pose for the game time `seconds`.
  void Pose(double seconds);
};
