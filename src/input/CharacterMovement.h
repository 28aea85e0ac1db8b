// CharacterMovement: walks a character over the ground with the stick from the level's start.
// The stick's direction is the walking direction in world axes (up the screen is +z, right is
// +x); the character turns smoothly toward it and its animator runs ("Run", and "Speed" from the
// ground speed). The stick is the game's joystick through the bus's drag vectors, or an engine
// joystick widget when the level sets one. A won or lost level stops the character where it is.
#pragma once

#include "core/events/EventArgs.h"
#include "core/events/LevelBus.h"
#include "core/game/ZkBehaviour.h"
#include "input/PlayerScriptable.h"
#include "platform/anim/Animator.h"
#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Ref.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/DynamicJoystick.h"

class CharacterMovement : public Veltrane::Managers::Game::ZkBehaviour {
 public:
  // The character's pivot is held this high over the ground after every move.
  static constexpr float kGroundHeight = 0.85f;
  // The animator's "Speed" per unit per second of ground speed.
  static constexpr float kAnimationSpeedPerUnit = 0.25f;

  float rotAngle = 0.f;  // target heading in degrees, -180..180, from +z toward +x
  float turnnSmoothVelocity = 0.f;
  engine::Ref<engine::CharacterController> controller;   // on the same object, taken at start
  engine::Ref<engine::DynamicJoystick> dynamicJoystick;  // optional: read instead of the bus
  engine::AssetRef<PlayerScriptable> _playerScriptable;
  engine::Ref<engine::Animator> anim;  // with a bool "Run" and a float "Speed"
  bool canPlay = false;

  template <class F>
  static void Describe(F& f) {
    ZkBehaviour::Describe(f);
    f(ENGINE_FIELD(CharacterMovement, dynamicJoystick));
    f(ENGINE_FIELD(CharacterMovement, _playerScriptable));
    f(ENGINE_FIELD(CharacterMovement, anim));
  }

  void OnSceneLoadComplete() override;
  void Update() override;
  void OnDestroy() override;

  // The stick this frame: the widget's values, or the last drag vector while a finger holds it.
  engine::Vector2 Stick() const;
  // The heading of a stick direction: degrees from +z toward +x, negative toward -x.
  static float HeadingOf(engine::Vector2 stick);

  // Switch the behaviour off and on, for a character that climbs into something and out again.
  void GetInTurret(Veltrane::Managers::Events::EventArgs* args);
  void GetOutTurret(Veltrane::Managers::Events::EventArgs* args);

 private:
  void StartPlayer(Veltrane::Managers::Events::EventArgs* args);
  void StopPlayer(Veltrane::Managers::Events::EventArgs* args);
  void OnStick(Veltrane::Managers::Events::EventArgs* args);
  void OnRelease(Veltrane::Managers::Events::EventArgs* args);
  void Turn(float deltaTime);

  LevelBus bus_;
  engine::Vector2 stick_{0, 0};
};
