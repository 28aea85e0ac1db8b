/*
 * Shake sets a strength and a time, LateUpdate counts the time down and turns it into an offset,
 * and Apply swaps the previous offset for the new one.
 */
#include "camera/CameraShake.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "ui/SettingsManager.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER(CameraShake);

CameraShake* CameraShake::Main() {
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->gameObject().GetComponent<CameraShake>() : nullptr;
}

void CameraShake::Shake(float amplitude, float seconds) {
  if (Veltrane::Managers::SettingsManager::MotionReduced() || !(seconds > 0.f)) return;
  // The running shake's strength, faded linearly: 0.4 at half time counts as 0.2, so a new 0.3
  // replaces it and a new 0.1 is dropped.
  const float current = duration_ > 0.f ? amplitude_ * left_ / duration_ : 0.f;
  if (current >= amplitude) return;
  amplitude_ = amplitude;
  duration_ = left_ = seconds;
}

void CameraShake::LateUpdate() {
  if (left_ <= 0.f) {
    if (applied_ != engine::Vector3(0)) Apply({0, 0, 0});
    return;
  }
  const float dt = engine::Time::deltaTime();
  left_ = std::max(0.f, left_ - dt);
  phase_ += dt * frequency * engine::math::kTwoPi;
  // Two swings out of step (sideways and up and down) that fade out together.
  const float fade = duration_ > 0.f ? left_ / duration_ : 0.f;
  // Squared, so half the time leaves a quarter of the swing.
  const float k = amplitude_ * fade * fade;
  const engine::Transform& t = transform();
  Apply((t.right() * std::sin(phase_) + t.up() * std::sin(phase_ * 1.37f + 1.f) * 0.6f) * k);
}

void CameraShake::OnDisable() {
  left_ = 0.f;
  Apply({0, 0, 0});
}

void CameraShake::Apply(const engine::Vector3& offset) {
  engine::Transform& t = transform();
  // Taking the old offset off first keeps offsets from piling up; BoardCameraFit adds applied() to
  // its pose to match.
  t.SetPosition(t.position() - applied_ + offset);
  applied_ = offset;
}
