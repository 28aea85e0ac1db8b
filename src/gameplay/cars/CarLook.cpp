#include "gameplay/cars/CarLook.h"

#include "camera/CameraShake.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "ui/SettingsManager.h"

ENGINE_REGISTER(CarLook);

namespace {

constexpr int kSquashSwings = 2;
constexpr int kRecoilSwings = 3;
constexpr float kSpringBack = 0.6f;

void Hide(const engine::Ref<engine::ParticleSystem>& effect) {
  if (engine::ParticleSystem* p = effect.get())
    p->Stop(true, engine::ParticleStop::StopEmittingAndClear);
}

}  // namespace

void CarLook::Awake() {
  car_ = GetComponent<VehicleController>();
  if (car_) car_->SetListener(this);
  if (engine::Transform* b = body.get()) {
    restPosition_ = b->localPosition();
    restScale_ = b->localScale();
  }
}

void CarLook::OnDestroy() {
  if (car_ && car_->listener() == this) car_->SetListener(nullptr);
}

void CarLook::SetLaneMarks(engine::GameObject* marks) {
  laneMarks_ = marks;
  ShowLaneMarks(true);
}

void CarLook::OnEnable() {
  ShowLaneMarks(true);
}

void CarLook::OnDisable() {
  if (engine::GameObject* marks = laneMarks_.get()) marks->SetActive(false);
}

engine::Transform* CarLook::RestBody() {
  engine::Transform* b = body.get();
  if (!b) return nullptr;
  engine::tween::Kill(b);
  b->SetLocalPosition(restPosition_);
  b->SetLocalScale(restScale_);
  return b;
}

void CarLook::ShowLaneMarks(bool show) {
  if (engine::GameObject* marks = laneMarks_.get()) marks->SetActive(show && isActiveAndEnabled());
}

// The body squats and stretches along the way it goes, then springs back. The marks of the way out
// go while the car takes it, and come back if it is sent back.
void CarLook::OnDriveStart(bool forward) {
  ShowLaneMarks(!forward);
  if (Veltrane::Managers::SettingsManager::MotionReduced()) {
    if (car_) Hide(car_->exhaustFX);
    return;
  }
  engine::Transform* b = RestBody();
  if (!b) return;
  const engine::Vector3 s = restScale_;
  engine::tween::PunchScale(*b, {s.x * squash * 0.4f, -s.y * squash, s.z * squash * 0.5f},
                            squashSeconds, kSquashSwings, kSpringBack);
}

// The body jolts back against the way it was going; the camera shakes.
void CarLook::OnCrash(bool forward) {
  ShowLaneMarks(true);
  if (Veltrane::Managers::SettingsManager::MotionReduced()) {
    if (car_) {
      Hide(car_->FrontFX);
      Hide(car_->rearFX);
    }
    return;
  }
  engine::Transform* b = RestBody();
  if (!b) return;
  // The body is the car's child: the car's own axes are the body's.
  const engine::Vector3 back(0, 0, forward ? -1.f : 1.f);
  engine::tween::PunchPosition(*b, back * recoil, recoilSeconds, kRecoilSwings, kSpringBack);
  const engine::Vector3 s = restScale_;
  engine::tween::PunchScale(*b, {s.x * squash * 0.3f, -s.y * squash * 0.6f, -s.z * squash * 0.4f},
                            recoilSeconds, kRecoilSwings, kSpringBack);
  if (CameraShake* shake = CameraShake::Main()) shake->Shake(cameraShake, cameraShakeSeconds);
}
