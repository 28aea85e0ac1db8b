// CarLook: a car's look and feel, on the car beside its VehicleController. A squash when the car
// starts, a recoil of the body and a jolt of the camera when it crashes, and its lane marks on the
// board hidden while it drives out and once it has left. Only the body (a child holding the car's
// meshes, its origin on the road) moves; the car, its collider and its probes never do, so the
// rules and their timings are the same with it or without. With reduced motion nothing moves and no
// smoke or sparks show.
#pragma once

#include "gameplay/cars/VehicleController.h"
#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

class CarLook : public engine::Behaviour, public VehicleListener {
 public:
  engine::Ref<engine::Transform> body;
  float squash = 0.12f;  // share of the height lost at a start, springing back
  float squashSeconds = 0.32f;
  float recoil = 0.12f;  // world units the body jolts back on a crash
  float recoilSeconds = 0.3f;
  float cameraShake = 0.09f;  // world units
  float cameraShakeSeconds = 0.28f;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(CarLook, body));
    f(ENGINE_FIELD(CarLook, squash));
    f(ENGINE_FIELD(CarLook, squashSeconds));
    f(ENGINE_FIELD(CarLook, recoil));
    f(ENGINE_FIELD(CarLook, recoilSeconds));
    f(ENGINE_FIELD(CarLook, cameraShake));
    f(ENGINE_FIELD(CarLook, cameraShakeSeconds));
  }

  // The marks on the board along this car's way out, shown while the car is on the board.
  void SetLaneMarks(engine::GameObject* marks);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnDriveStart(bool forward) override;
  void OnCrash(bool forward) override;

 private:
  void ShowLaneMarks(bool show);
  // Stops the body's running tweens and puts it back at rest.
  engine::Transform* RestBody();

  VehicleController* car_ = nullptr;
  engine::Ref<engine::GameObject> laneMarks_;
  engine::Vector3 restPosition_{0, 0, 0};
  engine::Vector3 restScale_{1, 1, 1};
};
