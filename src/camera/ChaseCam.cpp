/*
 * Moves the camera once per LateUpdate in one of two exclusive ways: while shakeDuration is
 * positive it jitters the local position and returns, otherwise it damps toward the anchor and
 * then calls Face. The chase, the shake and Finish all reach their transform through Anchor, which
 * picks it by cameraMode. Damping carries its speed from frame to frame in mVelocity and
 * mRollVelocity, with chaseTime setting the pace of both.
 */
#include "camera/ChaseCam.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"
#include "platform/object/Transform.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

#include <glm/geometric.hpp>

#include <stdexcept>
#include <string>

namespace Veltrane::Utility {

namespace {
// A uniformly drawn point inside the unit ball, from the global (seedable) generator.
engine::Vector3 InsideUnitSphere() {
  // Draws from the enclosing cube and rejects what falls outside the ball: (1, 1, 0) has squared
  // length 2 and is drawn again. About half the draws are kept, so the number of random values
  // used per call varies.
  for (;;) {
    const engine::Vector3 p(engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f),
                            engine::Random::Range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}
}  // namespace

void ChaseCam::Awake() {
  // DisableRotation multiplies this saved value and not chaseTime itself, so calling it twice on
  // 0.5 s gives 2 s both times.
  chaseTimeReserve = chaseTime;
}

engine::Transform& ChaseCam::Anchor() const {
  // With moveTo empty even mode 0 throws, which is why LateUpdate tests for emptiness before
  // coming here; Shake and Finish need an anchor to exist.
  if (cameraMode < 0 || static_cast<size_t>(cameraMode) >= moveTo.size())
    throw std::out_of_range("ChaseCam on '" + name() + "' has no anchor for camera mode " +
                            std::to_string(cameraMode));
  return engine::RequiredAt(moveTo, static_cast<size_t>(cameraMode), *this, "moveTo");
}

engine::Vector3 ChaseCam::AnchorInOwnSpace() const {
  return transform().InverseTransformPoint(Anchor().position());
}

void ChaseCam::LateUpdate() {
  engine::Transform& self = transform();
  if (shakeDuration > 0.f) {
    // Without an anchor there is nothing to shake around: the countdown still runs, so the
    // camera goes on to face its target once it is over.
    if (!moveTo.empty())
      self.SetLocalPosition(shakeMoveTo + AnchorInOwnSpace() + InsideUnitSphere() * shakeAmount);
    // The factor scales the countdown: at 2, a shake of 0.5 s is over in 0.25 s.
    shakeDuration -= engine::Time::deltaTime() * decreaseFactor;
    return;
  }
  if (!moveTo.empty())
    self.SetPosition(engine::math::SmoothDamp(self.position(), Anchor().position(), mVelocity,
                                              chaseTime, engine::Time::deltaTime()));
  Face();
}

void ChaseCam::Face() {
  const engine::Transform* faced = lookAt.get();
  if (!faced) return;
  engine::Transform& self = transform();
  if (const engine::Transform* roll = rollTo.get()) {
    // Damping starts from the camera's current up, so a change of rollTo eases in instead of
    // snapping.
    const engine::Vector3 up = engine::math::SmoothDamp(self.up(), roll->up(), mRollVelocity,
                                                        chaseTime, engine::Time::deltaTime());
    self.LookAt(faced->position(), up);
  } else {
    self.LookAt(faced->position());
  }
}

void ChaseCam::Shake() {
  shakeMoveTo = transform().localPosition() - AnchorInOwnSpace();
  shakeDuration = kShakeSeconds;
}

void ChaseCam::Finish() {
  Anchor().SetLocalPosition(kFinishAnchor);
}

void ChaseCam::SetCameraMode(int32_t cMode) {
  if (cMode < 0) return;
  if (static_cast<size_t>(cMode) < moveTo.size()) cameraMode = cMode;
}

}  // namespace Veltrane::Utility

ENGINE_REGISTER(Veltrane::Utility::ChaseCam);
