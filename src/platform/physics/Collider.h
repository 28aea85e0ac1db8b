// Collider: the shape of an object for ray casts, overlaps, triggers and bodies. It sits on its
// object's layer, follows the object's transform (scale included) and leaves the physics world
// at once when it is disabled, deactivated or destroyed.
#pragma once

#include "platform/math/Math.h"
#include "platform/object/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

class Rigidbody;
struct ColliderState;

// What a collider's shape is, in its object's unscaled local space; the world scales it.
struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, ConvexHull };
  Kind kind = Kind::Box;
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};         // Box
  float radius = 0.5f;                           // Sphere, Capsule
  float height = 2.f;                            // Capsule: end to end, caps included
  int axis = 1;                                  // Capsule: 0 = X, 1 = Y, 2 = Z
  const std::vector<Vector3>* points = nullptr;  // ConvexHull
};

class Collider : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsEnabledSelf() const override { return enabled_; }

  // A trigger reports contacts (Behaviour::OnTriggerEnter) and never pushes anything.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Offset of the shape from the object's origin, in the object's local (scaled) space.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);

  // The body this collider belongs to (a live Rigidbody on the same object), or nullptr.
  Rigidbody* attachedRigidbody() const;
  // True while the collider is in the physics world.
  bool inWorld() const { return state_ != nullptr; }

  virtual void DescribeShape(ShapeDesc& out) const = 0;
  // Grows whenever the shape, the centre or the trigger flag changes.
  uint32_t shapeVersion() const { return shapeVersion_; }
  // Grows whenever any collider's shape changes, so the world can skip its scan when it holds.
  static uint64_t shapeChangeCount() { return shapeChangeCount_; }

  template <class F>
  static void Describe(F& f) {
    f("isTrigger", &Collider::isTrigger_);
    f("center", &Collider::center_);
  }

 protected:
  void EngineEnable() override;
  void EngineDisable() override;
  void EngineDestroy() override;
  void ShapeChanged() {
    ++shapeVersion_;
    ++shapeChangeCount_;
  }

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  friend class CharacterController;
  bool enabled_ = true;
  bool isTrigger_ = false;
  Vector3 center_{0, 0, 0};
  uint32_t shapeVersion_ = 1;
  ColliderState* state_ = nullptr;  // owned by the physics world while the collider is in it
  static inline uint64_t shapeChangeCount_ = 0;
};

class BoxCollider : public Collider {
 public:
  const Vector3& size() const { return size_; }
  // Edge lengths in local space; negative lengths throw std::invalid_argument.
  void SetSize(const Vector3& size);
  void DescribeShape(ShapeDesc& out) const override;

  template <class F>
  static void Describe(F& f) {
    Collider::Describe(f);
    f("size", &BoxCollider::size_);
  }

 private:
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);  // negative throws std::invalid_argument
  // Scaled by the largest axis of the object's scale.
  void DescribeShape(ShapeDesc& out) const override;

  template <class F>
  static void Describe(F& f) {
    Collider::Describe(f);
    f("radius", &SphereCollider::radius_);
  }

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int axis);  // 0 = X, 1 = Y, 2 = Z; others throw std::out_of_range
  void DescribeShape(ShapeDesc& out) const override;

  template <class F>
  static void Describe(F& f) {
    Collider::Describe(f);
    f("radius", &CapsuleCollider::radius_);
    f("height", &CapsuleCollider::height_);
    f("direction", &CapsuleCollider::direction_);
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  int32_t direction_ = 1;
};

// A convex hull of points in local space (a hex prism, a wedge...). No margin is added, so ray
// hits land on the hull's faces.
class ConvexHullCollider : public Collider {
 public:
  const std::vector<Vector3>& points() const { return points_; }
  // Needs at least four points; fewer throw std::invalid_argument.
  void SetPoints(std::vector<Vector3> points);
  void DescribeShape(ShapeDesc& out) const override;

  template <class F>
  static void Describe(F& f) {
    Collider::Describe(f);
    f("points", &ConvexHullCollider::points_);
  }

 private:
  std::vector<Vector3> points_;
};

}  // namespace engine
