/*
 * Changes colliders' fields, brings them in and out of the physics world, and describes each shape
 * as a ShapeDesc. Most setters store a value and call ShapeChanged, which raises the collider's
 * version and the shared count; the world can then notice the change without being called. The
 * trigger flag also makes a collider leave and rejoin the world. The lifecycle hooks do the
 * ordinary joining and leaving.
 */
#include "platform/physics/Collider.h"

#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Lifecycle.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

void CheckLength(float v, const char* what, const Component& c) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused along
  // with negatives. Zero passes.
  if (!(v >= 0.f) || !std::isfinite(v))
    throw std::invalid_argument(std::string(what) + " of the collider on '" + c.name() +
                                "' must be a finite length of 0 or more, not " + std::to_string(v));
}

}  // namespace

void Collider::SetEnabled(bool enabled) {
  if (enabled_ == enabled || !IsAlive()) return;
  // Stored before the lifecycle call, so code running inside that call already reads the new value
  // from IsEnabledSelf.
  enabled_ = enabled;
  if (enabled)
    Lifecycle::Activate(*this);
  else
    Lifecycle::Deactivate(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  // A body holds only solid colliders, so the collider re-enters the world under its new role.
  const bool rejoin = state_ != nullptr;
  // Leave runs while the flag still holds the old role, and Join only once the new one is stored.
  if (rejoin) Engine::Current().Get<PhysicsWorld>().Leave(*this);
  isTrigger_ = trigger;
  ShapeChanged();
  if (rejoin) Engine::Current().Get<PhysicsWorld>().Join(*this);
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* rb = GetComponent<Rigidbody>();
  // A trigger gets nullptr even when a Rigidbody sits beside it.
  return rb && rb->inWorld() && !isTrigger_ ? rb : nullptr;
}

void Collider::EngineEnable() {
  if (PhysicsWorld* w = Engine::Current().Find<PhysicsWorld>()) w->Join(*this);
}

void Collider::EngineDisable() {
  if (PhysicsWorld* w = Engine::Current().Find<PhysicsWorld>()) w->Leave(*this);
}

void Collider::EngineDestroy() {
  if (PhysicsWorld* w = Engine::Current().Find<PhysicsWorld>()) w->Leave(*this);
}

void BoxCollider::SetSize(const Vector3& size) {
  CheckLength(size.x, "size.x", *this);
  CheckLength(size.y, "size.y", *this);
  CheckLength(size.z, "size.z", *this);
  // Reached only when all three edges pass, so a throw leaves the old size whole.
  size_ = size;
  ShapeChanged();
}

void BoxCollider::DescribeShape(ShapeDesc& out) const {
  out.kind = ShapeDesc::Kind::Box;
  // Describe exposes size_ itself, so a negative edge can get here without passing SetSize: (-2,
  // 1, 4) gives half extents (1, 0.5, 2).
  out.halfExtents = glm::abs(size_) * 0.5f;
}

void SphereCollider::SetRadius(float radius) {
  CheckLength(radius, "radius", *this);
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::DescribeShape(ShapeDesc& out) const {
  out.kind = ShapeDesc::Kind::Sphere;
  out.radius = std::fabs(radius_);
}

void CapsuleCollider::SetRadius(float radius) {
  CheckLength(radius, "radius", *this);
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  CheckLength(height, "height", *this);
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2)
    throw std::out_of_range("direction of the capsule on '" + name() + "' is " +
                            std::to_string(axis) + "; it must be 0 (X), 1 (Y) or 2 (Z)");
  direction_ = axis;
  ShapeChanged();
}

void CapsuleCollider::DescribeShape(ShapeDesc& out) const {
  out.kind = ShapeDesc::Kind::Capsule;
  out.radius = std::fabs(radius_);
  out.height = std::fabs(height_);
  out.axis = direction_;
}

void ConvexHullCollider::SetPoints(std::vector<Vector3> points) {
  if (points.size() < 4)
    throw std::invalid_argument("convex hull on '" + name() + "' needs at least 4 points, got " +
                                std::to_string(points.size()));
  points_ = std::move(points);
  ShapeChanged();
}

void ConvexHullCollider::DescribeShape(ShapeDesc& out) const {
  out.kind = ShapeDesc::Kind::ConvexHull;
  // Points at this collider's own vector, not a copy: it is valid only while the collider lives,
  // and SetPoints changes what it shows.
  out.points = &points_;
}

ENGINE_REGISTER(BoxCollider);
ENGINE_REGISTER(SphereCollider);
ENGINE_REGISTER(CapsuleCollider);
ENGINE_REGISTER(ConvexHullCollider);

}  // namespace engine
