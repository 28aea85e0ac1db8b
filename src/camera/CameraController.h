// Follows a target at a fixed world offset, easing toward it each physics step, and looks at it.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

class CameraController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;  // none: the behaviour does nothing
  float smoothSpeed = 0.125f;             // share of the gap closed per step, clamped to 0..1
  engine::Vector3 offset{0, 0, 0};        // world axes

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(CameraController, target));
    f(ENGINE_FIELD(CameraController, smoothSpeed));
    f(ENGINE_FIELD(CameraController, offset));
  }

  void FixedUpdate() override;
};
