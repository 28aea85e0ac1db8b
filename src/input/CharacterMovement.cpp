/*
 * Moves and turns a character from stick input while a level is being played. Bus events set the
 * state: the level's start and end switch canPlay, and drag and release events write stick_.
 * Update reads that state each frame through Stick, moves the controller, feeds the animator and
 * lets Turn ease the body toward the heading. OnSceneLoadComplete makes the subscriptions that
 * OnDestroy removes.
 */
#include "input/CharacterMovement.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/time/Time.h"

#include <cmath>

using Veltrane::Managers::Events::EventArgs;
using Veltrane::Managers::Events::EventHandler;
using Veltrane::Managers::Events::Vector3Args;

namespace {
// Below this product of lengths two directions have no angle between them.
constexpr float kNoAngle = 1e-15f;
}  // namespace

void CharacterMovement::OnSceneLoadComplete() {
  bus_.Register(EventTypes::LevelStart, EventHandler::Bind<&CharacterMovement::StartPlayer>(this));
  const EventHandler stop = EventHandler::Bind<&CharacterMovement::StopPlayer>(this);
  bus_.Register(EventTypes::LevelFail, stop);
  bus_.Register(EventTypes::LevelSuccess, stop);
  // With a widget set, the drag handlers are not registered, because Stick reads the widget and
  // ignores stick_.
  if (dynamicJoystick) return;  // the widget is read directly
  bus_.RegisterOnStationary(EventHandler::Bind<&CharacterMovement::OnStick>(this));
  bus_.Register(EventTypes::OnHoldFinish, EventHandler::Bind<&CharacterMovement::OnRelease>(this));
}

void CharacterMovement::OnDestroy() {
  bus_.Unregister(EventTypes::LevelStart,
                  EventHandler::Bind<&CharacterMovement::StartPlayer>(this));
  const EventHandler stop = EventHandler::Bind<&CharacterMovement::StopPlayer>(this);
  bus_.Unregister(EventTypes::LevelFail, stop);
  bus_.Unregister(EventTypes::LevelSuccess, stop);
  bus_.UnregisterOnStationary(EventHandler::Bind<&CharacterMovement::OnStick>(this));
  bus_.Unregister(EventTypes::OnHoldFinish,
                  EventHandler::Bind<&CharacterMovement::OnRelease>(this));
}

void CharacterMovement::StartPlayer(EventArgs*) {
  controller = gameObject().GetComponent<engine::CharacterController>();
  // The references are checked before canPlay is set, because Update uses them without null tests
  // once it is true.
  engine::RequiredAll(*this, {{controller, "controller (a CharacterController on its object)"},
                              {_playerScriptable, "_playerScriptable"},
                              {anim, "anim"}});
  canPlay = true;
}

void CharacterMovement::StopPlayer(EventArgs*) {
  // The level is over: the character stands where it is, whatever the finger still does.
  canPlay = false;
  stick_ = {0, 0};
  // Tested for null because a level can end before StartPlayer has checked the animator.
  if (engine::Animator* a = anim.get()) a->SetBool("Run", false);
}

void CharacterMovement::OnStick(EventArgs* args) {
  // Null or another kind of argument fails the cast and leaves the last vector in place.
  if (auto* v = dynamic_cast<Vector3Args*>(args)) stick_ = {v->x, v->y};
}

void CharacterMovement::OnRelease(EventArgs*) {
  // stick_ keeps its last vector between drag events, so without this reset the character would
  // walk on after the finger lifts.
  stick_ = {0, 0};
}

void CharacterMovement::GetInTurret(EventArgs*) {
  SetEnabled(false);
}

void CharacterMovement::GetOutTurret(EventArgs*) {
  SetEnabled(true);
}

engine::Vector2 CharacterMovement::Stick() const {
  if (const engine::DynamicJoystick* widget = dynamicJoystick.get())
    return {widget->Horizontal(), widget->Vertical()};
  return stick_;
}

// The arc cosine gives an unsigned 0..180, and the sign comes from x: (1, 0) gives 90, (-1, 0)
// gives -90 and (0, -1) gives 180. The clamp keeps rounding from pushing the cosine outside the
// range acos accepts, which would give NaN.
float CharacterMovement::HeadingOf(engine::Vector2 stick) {
  const engine::Vector3 forward(0, 0, 1);
  const engine::Vector3 to(stick.x, 0, stick.y);
  const float lengths = glm::length(to);  // forward is one unit long
  if (lengths < kNoAngle) return 0.f;
  const float cosine = std::clamp(glm::dot(forward, to) / lengths, -1.f, 1.f);
  const float angle = glm::degrees(std::acos(cosine));
  return stick.x < 0.f ? -angle : angle;
}

void CharacterMovement::Update() {
  if (!canPlay) return;
  const engine::Vector2 stick = Stick();
  engine::Transform& model = anim->transform();
  // A stick pushed straight along one axis walks too; only a centred stick stands still.
  if (stick.x == 0.f && stick.y == 0.f) {
    anim->SetBool("Run", false);
    model.SetLocalEulerAngles({0, 0, 0});
    return;
  }
  anim->SetBool("Run", true);
  model.SetLocalEulerAngles({0, 0, 0});
  rotAngle = HeadingOf(stick);

  const float dt = engine::Time::deltaTime();
  // A widget that is switched off leaves the character turning on the spot.
  const bool walks = !dynamicJoystick || dynamicJoystick->gameObject().activeInHierarchy();
  if (walks) {
    // The stick is not normalised, so pushing it halfway walks at half the pace.
    const float pace = dt * _playerScriptable->Speed / PlayerScriptable::kSpeedDivisor;
    controller->Move({stick.x * pace, 0, stick.y * pace});
    engine::Transform& body = transform();
    const engine::Vector3 at = body.position();
    // Only x and z of the move are kept; resetting y stops the controller's collisions from
    // raising or lowering the character.
    body.SetPosition({at.x, kGroundHeight, at.z});
    const engine::Vector3 velocity = controller->velocity();
    anim->SetFloat("Speed",
                   glm::length(engine::Vector2(velocity.x, velocity.z)) * kAnimationSpeedPerUnit);
  }
  Turn(dt);
}

// Reduces the difference to the shorter way round, then smooths toward heading + turn instead of
// rotAngle itself. From heading 350 to target 10 the difference -340 becomes 20, so the goal is
// 370 and the body turns 20 degrees forward, not 340 back. turnnSmoothVelocity carries the turning
// speed from one frame to the next.
void CharacterMovement::Turn(float deltaTime) {
  engine::Transform& body = transform();
  const float heading = body.eulerAngles().y;
  float turn = std::fmod(rotAngle - heading, 360.f);
  if (turn < 0.f) turn += 360.f;
  if (turn > 180.f) turn -= 360.f;
  const float next = engine::math::SmoothDamp(heading, heading + turn, turnnSmoothVelocity,
                                              _playerScriptable->turnSmoothTime, deltaTime);
  body.SetEulerAngles({0, next, 0});
}

ENGINE_REGISTER(CharacterMovement);
