/*
 * Holds a rigidbody's settings and hands them to its Bullet body while state_ is set, which lasts
 * from Join to Leave. Changes to mass, gravity or the kinematic flag only mark the body dirty, and
 * the next sync rebuilds it. Damping and velocities go straight to Bullet. Outside the world the
 * velocities live in the fields, from which the next Join starts.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

void CheckNonNegative(float v, const char* what, const Component& c) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
  if (!(v >= 0.f) || !std::isfinite(v))
    throw std::invalid_argument(std::string(what) + " of the rigidbody on '" + c.name() +
                                "' must be finite and 0 or more, not " + std::to_string(v));
}

}  // namespace

void Rigidbody::SetMass(float mass) {
  // Zero is refused as well: AddForce divides by the mass, and RebuildBody uses mass 0 to mean
  // kinematic.
  if (!(mass > 0.f) || !std::isfinite(mass))
    throw std::invalid_argument("mass of the rigidbody on '" + name() +
                                "' must be positive and finite, not " + std::to_string(mass));
  mass_ = mass;
  if (state_) state_->shapeDirty = true;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (state_) state_->shapeDirty = true;
}

void Rigidbody::SetUseGravity(bool use) {
  if (useGravity_ == use) return;
  useGravity_ = use;
  // Gravity is settled when the body enters the world, in AddBodyToWorld, so a change needs a
  // rebuild.
  if (state_) state_->shapeDirty = true;
}

void Rigidbody::SetDrag(float drag) {
  CheckNonNegative(drag, "drag", *this);
  drag_ = drag;
  if (state_) state_->body->setDamping(drag_, angularDrag_);
}

void Rigidbody::SetAngularDrag(float drag) {
  CheckNonNegative(drag, "angularDrag", *this);
  angularDrag_ = drag;
  if (state_) state_->body->setDamping(drag_, angularDrag_);
}

Vector3 Rigidbody::velocity() const {
  return state_ ? FromBt(state_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  velocity_ = v;
  if (state_ && !isKinematic_) {
    state_->body->setLinearVelocity(ToBt(v));
    // A sleeping body would keep the new velocity without moving.
    state_->body->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  return state_ ? FromBt(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  angularVelocity_ = w;
  if (state_ && !isKinematic_) {
    state_->body->setAngularVelocity(ToBt(w));
    state_->body->activate(true);
  }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  if (!state_) {
    // Out of the world only the instant modes have a meaning: they change the kept velocity.
    if (mode == ForceMode::Impulse)
      velocity_ += force / mass_;
    else if (mode == ForceMode::VelocityChange)
      velocity_ += force;
    return;
  }
  // A dirty body is rebuilt at the next sync; make it current so the force is not lost.
  if (state_->shapeDirty) Engine::Current().Get<PhysicsWorld>().SyncTransforms();
  btRigidBody& b = *state_->body;
  b.activate(true);
  switch (mode) {
    case ForceMode::Force:
      b.applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass again, so the mass cancels out: an acceleration of 3 at mass 2
      // is applied as a force of 6.
      b.applyCentralForce(ToBt(force * mass_));
      break;
    case ForceMode::Impulse:
      b.applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      // Added directly, so the mass plays no part; an impulse of 6 at mass 2 would change the
      // velocity by 3.
      b.setLinearVelocity(b.getLinearVelocity() + ToBt(force));
      break;
  }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  // Unlike AddForce, a torque given outside the world is dropped in every mode.
  if (isKinematic_ || !state_) return;
  if (state_->shapeDirty) Engine::Current().Get<PhysicsWorld>().SyncTransforms();
  btRigidBody& b = *state_->body;
  b.activate(true);
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      b.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Inverting the inverse gives the inertia tensor in world axes, which plays the part that
      // mass has in AddForce.
      b.applyTorque(b.getInvInertiaTensorWorld().inverse() * t);
      break;
    case ForceMode::Impulse:
      b.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      b.setAngularVelocity(b.getAngularVelocity() + t);
      break;
  }
}

void Rigidbody::EngineEnable() {
  if (PhysicsWorld* w = Engine::Current().Find<PhysicsWorld>()) w->Join(*this);
}

void Rigidbody::EngineDisable() {
  if (PhysicsWorld* w = Engine::Current().Find<PhysicsWorld>()) w->Leave(*this);
}

void Rigidbody::EngineDestroy() {
  // After EngineDisable state_ is already null, and Leave returns at once.
  if (PhysicsWorld* w = Engine::Current().Find<PhysicsWorld>()) w->Leave(*this);
}

ENGINE_REGISTER(Rigidbody);

}  // namespace engine
