// CharacterController: a capsule that moves by collision-aware steps instead of forces. Move()
// sweeps the capsule through the world and slides along what it meets; triggers never block it.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/physics/Collider.h"

#include <cstdint>

namespace engine {

enum CollisionFlags : uint32_t {
  kCollisionNone = 0,
  kCollisionSides = 1u << 0,
  kCollisionAbove = 1u << 1,
  kCollisionBelow = 1u << 2,
};

class CharacterController : public Collider {
 public:
  // Moves by `motion` (world units), sliding along walls and floors; returns what was touched.
  uint32_t Move(const Vector3& motion);

  // True when the last Move touched ground (a surface no steeper than slopeLimit) below.
  bool isGrounded() const { return grounded_; }
  // The velocity of the last Move: the distance actually travelled over the frame time.
  const Vector3& velocity() const { return velocity_; }
  uint32_t collisionFlags() const { return flags_; }

  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);

  // Steepest walkable slope in degrees; steeper surfaces count as walls.
  float slopeLimit = 45.f;
  // Gap kept between the capsule and what it touches, so the next sweep does not start inside.
  float skinWidth = 0.01f;
  // Moves shorter than this are ignored.
  float minMoveDistance = 0.f;

  void DescribeShape(ShapeDesc& out) const override;

  template <class F>
  static void Describe(F& f) {
    Collider::Describe(f);
    f("radius", &CharacterController::radius_);
    f("height", &CharacterController::height_);
    f(ENGINE_FIELD(CharacterController, slopeLimit));
    f(ENGINE_FIELD(CharacterController, skinWidth));
    f(ENGINE_FIELD(CharacterController, minMoveDistance));
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  bool grounded_ = false;
  uint32_t flags_ = kCollisionNone;
  Vector3 velocity_{0, 0, 0};
};

}  // namespace engine
