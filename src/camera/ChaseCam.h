// Chases one of several anchor points with critically damped smoothing, optionally faces a target
// with a smoothed roll, and shakes around its anchor for a while after creation or Shake().
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

#include <cstdint>
#include <vector>

namespace Veltrane::Utility {

class ChaseCam : public engine::Behaviour {
 public:
  static constexpr float kShakeSeconds = 0.5f;    // what Shake() restarts
  static constexpr float kSlowChaseFactor = 4.f;  // DisableRotation's longer smoothing
  inline static const engine::Vector3 kFinishAnchor{-6.f, 0.f, 0.f};

  engine::Ref<engine::Transform> lookAt;               // none: the rotation is left alone
  std::vector<engine::Ref<engine::Transform>> moveTo;  // one anchor per camera mode
  engine::Ref<engine::Transform> rollTo;               // optional: its up is the wanted up
  float chaseTime = 0.5f;                              // seconds, chase and roll
  float shakeDuration = 0.5f;                          // counts down while positive
  float shakeAmount = 0.7f;
  float decreaseFactor = 1.f;
  engine::Vector3 shakeMoveTo{0, 0, 0};
  engine::Vector3 mVelocity{0, 0, 0};
  engine::Vector3 mRollVelocity{0, 0, 0};
  int32_t cameraMode = 0;
  float chaseTimeReserve = 0.f;  // chaseTime as it was at creation

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ChaseCam, lookAt));
    f(ENGINE_FIELD(ChaseCam, moveTo));
    f(ENGINE_FIELD(ChaseCam, rollTo));
    f(ENGINE_FIELD(ChaseCam, chaseTime));
    f(ENGINE_FIELD(ChaseCam, shakeDuration));
    f(ENGINE_FIELD(ChaseCam, shakeAmount));
    f(ENGINE_FIELD(ChaseCam, decreaseFactor));
    f(ENGINE_FIELD(ChaseCam, cameraMode));
  }

  void Awake() override;
  void LateUpdate() override;

  void DisableRotation() { chaseTime = chaseTimeReserve * kSlowChaseFactor; }
  void EnableRotation() { chaseTime = chaseTimeReserve; }
  void Finish();
  void Shake();
  // Modes are indices into moveTo; a mode without an anchor is ignored.
  void SetCameraMode(int32_t cMode);

 private:
  engine::Transform& Anchor() const;
  // The anchor's position in this camera's own local space.
  engine::Vector3 AnchorInOwnSpace() const;
  void Face();
};

}  // namespace Veltrane::Utility
