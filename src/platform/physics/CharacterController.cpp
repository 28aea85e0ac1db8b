/*
 * Moves a capsule through the physics world without forces. Move sweeps the shape along the wanted
 * motion, stops just short of the nearest blocking surface and spends what is left sliding along
 * it, for a limited number of rounds. SweepCallback decides which objects and hits count, and its
 * normal both classifies the contact and bends the remaining motion. The transform is written
 * once, after the last round, and the velocity comes from the distance really covered.
 */
#include "platform/physics/CharacterController.h"

#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/time/Time.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Each slide along a surface takes one sweep; corners need two, a third catches the rest.
constexpr int kMaxSlides = 4;

// Nearest blocking surface along a sweep. Ignores the mover itself, triggers, layers that do
// not collide with the mover, and surfaces the motion leaves or runs along.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const PhysicsWorldImpl& w, const GameObject& self, const btVector3& dir)
      : world(w), owner(self), direction(dir) {}
  // Filters objects before their shapes are tested. The mover must be skipped, as the sweep starts
  // inside its own collider.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (PhysicsWorldImpl::IsTrigger(o)) return false;
    const GameObject& go = PhysicsWorldImpl::OwnerOf(o);
    return &go != &owner && world.LayersCollide(go.layer(), owner.layer()) &&
           world.QuerySees(o, LayerMask::kEverything, QueryTriggerInteraction::Ignore);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    // The normal may arrive in the hit object's own axes and is then turned into world axes.
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Returning the unchanged fraction discards the hit. Walking along (1,0,0) on a floor with
    // normal (0,1,0) gives a dot product of 0, so the floor does not stop the walk.
    if (n.dot(direction) >= -1e-5f) return m_closestHitFraction;
    // Lowering the fraction limits the search to nearer hits, so the last one stored is the
    // closest.
    m_closestHitFraction = r.m_hitFraction;
    normal = n.normalized();
    hit = true;
    return r.m_hitFraction;
  }
  const PhysicsWorldImpl& world;
  const GameObject& owner;
  btVector3 direction;
  btVector3 normal{0, 0, 0};
  bool hit = false;
};

void CheckLength(float v, const char* what, const Component& c) {
  // Written as a negated comparison so that NaN fails too; infinity is caught by isfinite.
  if (!(v >= 0.f) || !std::isfinite(v))
    throw std::invalid_argument(std::string(what) + " of the character controller on '" + c.name() +
                                "' must be finite and 0 or more, not " + std::to_string(v));
}

}  // namespace

void CharacterController::SetRadius(float radius) {
  // Checked before storing, so a throw leaves the old radius and shape in place.
  CheckLength(radius, "radius", *this);
  radius_ = radius;
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  CheckLength(height, "height", *this);
  height_ = height;
  ShapeChanged();
}

void CharacterController::DescribeShape(ShapeDesc& out) const {
  out.kind = ShapeDesc::Kind::Capsule;
  // Describe exposes the fields directly, past the setters' check, so a negative value is made
  // positive here.
  out.radius = std::fabs(radius_);
  out.height = std::fabs(height_);
  out.axis = 1;
}

uint32_t CharacterController::Move(const Vector3& motion) {
  flags_ = kCollisionNone;
  Transform& t = transform();
  const float frameTime = Time::deltaTime();
  // The second test also stops a NaN motion, for which the first comparison is false.
  if (glm::length(motion) <= minMoveDistance || !(glm::length(motion) > 0.f)) {
    velocity_ = Vector3(0);
    return flags_;
  }
  PhysicsWorld* physics = Engine::Current().Find<PhysicsWorld>();
  if (!physics || !inWorld()) {
    // Without a world (or while switched off) the move has nothing to collide with.
    t.SetPosition(t.position() + motion);
    velocity_ = frameTime > 0.f ? motion / frameTime : Vector3(0);
    grounded_ = false;
    return flags_;
  }
  physics->SyncTransforms();
  PhysicsWorldImpl& w = physics->impl();
  auto* capsule = static_cast<const btConvexShape*>(state_->shape.get());
  const btQuaternion rot = ToBt(glm::normalize(t.rotation()));
  const Vector3 start = t.position();
  // The sweep follows the capsule's centre while the transform holds the object's origin. The
  // rotation stays fixed during a move, so one offset serves for the way in and back.
  const Vector3 offset = t.TransformPoint(center()) - start;  // shape centre from the origin
  // A slope's normal has a y equal to the cosine of its angle. With a limit of 45 degrees (about
  // 0.707), a 30 degree slope (0.866) is ground and a 60 degree one (0.5) a wall.
  const float cosSlope = std::cos(slopeLimit * math::kDeg2Rad);

  btVector3 pos = ToBt(start + offset);
  btVector3 remaining = ToBt(motion);
  // Motion still left after the last round is dropped. Flags add up over the rounds, so one move
  // can report both ground and a wall.
  for (int i = 0; i < kMaxSlides; ++i) {
    const btScalar len = remaining.length();
    if (len < 1e-6f) break;
    const btVector3 dir = remaining / len;
    SweepCallback cb(w, gameObject(), dir);
    w.world.convexSweepTest(capsule, btTransform(rot, pos), btTransform(rot, pos + remaining), cb);
    if (!cb.hit) {
      pos += remaining;
      break;
    }
    const btScalar travelled = len * cb.m_closestHitFraction;
    // With length 2, a hit at 0.25 and a skin of 0.01, the capsule advances 0.49. The lower bound
    // of 0 keeps it from backing away when it is already closer than the skin.
    pos += dir * std::max<btScalar>(0, travelled - skinWidth);
    const btVector3& n = cb.normal;
    if (n.y() >= cosSlope)
      flags_ |= kCollisionBelow;
    else if (n.y() <= -cosSlope)
      flags_ |= kCollisionAbove;
    else
      flags_ |= kCollisionSides;
    // What is left of the motion, without the part that pushes into the surface.
    btVector3 rest = remaining - dir * travelled;
    // With floor normal (0,1,0), a rest of (1,-1,0) becomes (1,0,0): the downward part goes and
    // the forward part stays.
    rest -= n * rest.dot(n);
    remaining = rest;
  }

  const Vector3 end = FromBt(pos) - offset;
  t.SetPosition(end);
  // Uses the real displacement, so a blocked move reports less speed than requested; a frame time
  // of 0 gives zero velocity.
  velocity_ = frameTime > 0.f ? (end - start) / frameTime : Vector3(0);
  grounded_ = (flags_ & kCollisionBelow) != 0;
  return flags_;
}

ENGINE_REGISTER(CharacterController);

}  // namespace engine
