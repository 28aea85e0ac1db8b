// Moves its object back and forth between two local positions along a curve, on game time: out
// over one unit of (time x speed), back over the next.
#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/timers/Timers.h"

class SineMoveAnimation : public engine::Behaviour {
 public:
  float speed = 1.f;
  engine::Vector3 startPos{0, 0, 0};  // local positions
  engine::Vector3 endPos{0, 0, 0};
  engine::AnimationCurve ease = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::Subscription updater;  // the per-frame action, from the first activation on

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(SineMoveAnimation, speed));
    f(ENGINE_FIELD(SineMoveAnimation, startPos));
    f(ENGINE_FIELD(SineMoveAnimation, endPos));
    f(ENGINE_FIELD(SineMoveAnimation, ease));
  }

  // Subscribed once: the action ends when the object is disabled and is not renewed later.
  void Awake() override;

  // Sets the position for the game time `seconds`.
  void Place(double seconds);
};
