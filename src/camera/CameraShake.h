// Shakes the camera it sits on for a moment (a crash's jolt): a small offset in the view's plane
// that dies away, added on top of wherever the camera stands, in game time. Purely for the eye:
// it is not used when the player has asked for reduced motion.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"

class CameraShake : public engine::Behaviour {
 public:
  float frequency = 30.f;  // swings per second

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(CameraShake, frequency));
  }

  // The shake on the main camera, or nullptr.
  static CameraShake* Main();

  // Starts a shake of up to `amplitude` world units for `seconds`; a stronger one already under
  // way is kept. Does nothing while motion is reduced.
  void Shake(float amplitude, float seconds);
  // The offset added this frame (the camera's resting pose is its position minus this).
  const engine::Vector3& applied() const { return applied_; }

  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Apply(const engine::Vector3& offset);

  engine::Vector3 applied_{0, 0, 0};
  float amplitude_ = 0.f;
  float duration_ = 0.f;
  float left_ = 0.f;
  float phase_ = 0.f;
};
