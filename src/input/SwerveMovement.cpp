/*
 * Turns swerve steps into an eased sideways slide. The bus handlers only change shared state:
 * start and stop flip `canMove_`, and a drag step shifts `targetX_`. Update reads both and moves
 * the object, so several steps between two frames add up to one movement.
 */
#include "input/SwerveMovement.h"

#include "platform/data/TypeRegistry.h"
#include "platform/math/Math.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

#include <algorithm>

using Veltrane::Managers::Events::EventArgs;
using Veltrane::Managers::Events::EventHandler;
using Veltrane::Managers::Events::Vector3Args;

void SwerveMovement::OnSceneLoadComplete() {
  // Both begin at the placed x, so the object has nowhere to slide until the first drag.
  startX_ = targetX_ = transform().localPosition().x;
  bus_.Register(EventTypes::LevelStart, EventHandler::Bind<&SwerveMovement::StartMoving>(this));
  const EventHandler stop = EventHandler::Bind<&SwerveMovement::StopMoving>(this);
  bus_.Register(EventTypes::LevelFail, stop);
  bus_.Register(EventTypes::LevelSuccess, stop);
  bus_.RegisterOnStationary(EventHandler::Bind<&SwerveMovement::OnSwerve>(this));
}

void SwerveMovement::OnDestroy() {
  // The handlers are bound to `this`; one left on the bus could be called on a destroyed object.
  bus_.Unregister(EventTypes::LevelStart, EventHandler::Bind<&SwerveMovement::StartMoving>(this));
  const EventHandler stop = EventHandler::Bind<&SwerveMovement::StopMoving>(this);
  bus_.Unregister(EventTypes::LevelFail, stop);
  bus_.Unregister(EventTypes::LevelSuccess, stop);
  bus_.UnregisterOnStationary(EventHandler::Bind<&SwerveMovement::OnSwerve>(this));
}

void SwerveMovement::StartMoving(EventArgs*) {
  canMove_ = true;
}

void SwerveMovement::StopMoving(EventArgs*) {
  canMove_ = false;
}

void SwerveMovement::OnSwerve(EventArgs* args) {
  auto* step = dynamic_cast<Vector3Args*>(args);
  if (!canMove_ || !step) return;
  // With the defaults and a start at 0, a step of 0.5 asks for x 4 and gets 2.5. The clamped value
  // is what is stored, so dragging back responds at once instead of first undoing the excess.
  targetX_ = std::clamp(targetX_ + step->x * sideSpeed, startX_ - limit, startX_ + limit);
}

void SwerveMovement::Update() {
  if (!canMove_) return;
  engine::Transform& t = transform();
  engine::Vector3 at = t.localPosition();
  const float dt = engine::Time::deltaTime();
  // SmoothDamp updates `velocity_` in place and needs it again next frame; the lean below uses the
  // new value.
  at.x = engine::math::SmoothDamp(at.x, targetX_, velocity_, smoothTime, dt);
  t.SetLocalPosition(at);
  // Leaning into the slide: a turn about the forward axis, against the direction of travel.
  const float lean = std::clamp(-velocity_ * leanPerSpeed, -maxLean, maxLean);
  t.SetLocalEulerAngles({0, 0, lean});
}

ENGINE_REGISTER(SwerveMovement);
