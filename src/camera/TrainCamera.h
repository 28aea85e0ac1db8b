// A camera that stays where it stands and turns smoothly toward a point held at an offset from a
// target, the offset measured along the target's own axes.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

class TrainCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;  // set in the level data
  engine::Vector3 offset{0, 0, 0};        // along the target's right, up and forward
  float speed = 1.f;                      // turn rate factor
  engine::Ref<engine::Transform> trs;     // this object's transform, taken at creation

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(TrainCamera, target));
    f(ENGINE_FIELD(TrainCamera, offset));
    f(ENGINE_FIELD(TrainCamera, speed));
  }

  void Awake() override;
  void LateUpdate() override;
};
