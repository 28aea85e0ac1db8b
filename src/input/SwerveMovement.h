// SwerveMovement: slides its object sideways with the swerve drags from the level's start: each
// drag step moves the wanted x by the step times `sideSpeed` (a drag across the whole screen, at
// sensitivity 1, moves it `sideSpeed` units), kept within `limit` of where the object started; the
// object eases toward it and leans into the slide. A won or lost level stops it.
#pragma once

#include "core/events/EventArgs.h"
#include "core/events/LevelBus.h"
#include "core/game/ZkBehaviour.h"
#include "platform/data/FieldMacros.h"

class SwerveMovement : public Veltrane::Managers::Game::ZkBehaviour {
 public:
  float sideSpeed = 8.f;      // world units per unit of swerve input
  float limit = 2.5f;         // the farthest the object goes either side of its start
  float smoothTime = 0.06f;   // seconds the object takes to catch up with the finger
  float leanPerSpeed = 2.5f;  // degrees of lean per unit per second of sideways speed
  float maxLean = 25.f;       // degrees

  template <class F>
  static void Describe(F& f) {
    ZkBehaviour::Describe(f);
    f(ENGINE_FIELD(SwerveMovement, sideSpeed));
    f(ENGINE_FIELD(SwerveMovement, limit));
    f(ENGINE_FIELD(SwerveMovement, smoothTime));
    f(ENGINE_FIELD(SwerveMovement, leanPerSpeed));
    f(ENGINE_FIELD(SwerveMovement, maxLean));
  }

  void OnSceneLoadComplete() override;
  void Update() override;
  void OnDestroy() override;

  float targetX() const { return targetX_; }
  bool moving() const { return canMove_; }

 private:
  void StartMoving(Veltrane::Managers::Events::EventArgs* args);
  void StopMoving(Veltrane::Managers::Events::EventArgs* args);
  void OnSwerve(Veltrane::Managers::Events::EventArgs* args);

  LevelBus bus_;
  bool canMove_ = false;
  float startX_ = 0.f;
  float targetX_ = 0.f;
  float velocity_ = 0.f;
};
