// The Bullet side of colliders: broadphase and dispatch filters, what a Bullet object stands
// for, and the shapes built from collider descriptions.
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorldImpl.h"

#include <LinearMath/btGeometryUtil.h>

#include <algorithm>
#include <string>

namespace engine {

// ---------------------------------------------------------------------------------------------
// Filters

bool TriggerDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
  if (PhysicsWorldImpl::IsTrigger(a) || PhysicsWorldImpl::IsTrigger(b)) return true;
  return btCollisionDispatcher::needsCollision(a, b);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
  if (!a || !b || a == b) return false;
  const GameObject& ga = PhysicsWorldImpl::OwnerOf(a);
  const GameObject& gb = PhysicsWorldImpl::OwnerOf(b);
  if (&ga == &gb) return false;
  if (!world->LayersCollide(ga.layer(), gb.layer())) return false;
  return PhysicsWorldImpl::IsTrigger(a) || PhysicsWorldImpl::IsTrigger(b) ||
         !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
}

// ---------------------------------------------------------------------------------------------
// What Bullet objects stand for

bool PhysicsWorldImpl::IsTrigger(const btCollisionObject* o) {
  if (o->getUserIndex() != kColliderObject) return false;  // bodies hold solid colliders only
  return static_cast<const ColliderState*>(o->getUserPointer())->collider->isTrigger();
}

GameObject& PhysicsWorldImpl::OwnerOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyObject)
    return static_cast<const BodyState*>(o->getUserPointer())->rigidbody->gameObject();
  return static_cast<const ColliderState*>(o->getUserPointer())->collider->gameObject();
}

Collider* PhysicsWorldImpl::ColliderOf(const btCollisionObject* o, int child) {
  if (o->getUserIndex() == kColliderObject)
    return static_cast<const ColliderState*>(o->getUserPointer())->collider;
  const auto* b = static_cast<const BodyState*>(o->getUserPointer());
  if (b->parts.empty()) return nullptr;
  if (child < 0 || child >= static_cast<int>(b->parts.size())) return b->parts.front()->collider;
  return b->parts[static_cast<size_t>(child)]->collider;
}

bool PhysicsWorldImpl::QuerySees(const btCollisionObject* o, uint32_t mask,
                                 QueryTriggerInteraction triggers) const {
  if (o->getUserIndex() == kBodyObject &&
      static_cast<const BodyState*>(o->getUserPointer())->parts.empty())
    return false;
  if ((mask & (1u << OwnerOf(o).layer())) == 0) return false;
  return !IsTrigger(o) || HitsTriggers(triggers);
}

// ---------------------------------------------------------------------------------------------
// Shapes

namespace {

// Bullet's convex casts need a margin around a hull to find ray hits reliably (with none, rays
// close to an edge pass straight through), and a margin pads the hull outward (0.04 by default),
// which moves every hit off the faces. So the faces are pulled in by the margin first: the
// rounded hull then has its faces exactly where the points put them.
constexpr btScalar kHullMargin = 0.005f;
// Above this many points the plane search (cubic in the points) costs more than it is worth;
// such hulls keep their points and a zero margin.
constexpr int kMaxShrunkHullPoints = 64;
constexpr size_t kMinHullPoints = 4;

std::unique_ptr<btConvexHullShape> BuildHull(const std::vector<Vector3>& points,
                                             const Vector3& scale) {
  btAlignedObjectArray<btVector3> verts;
  for (const Vector3& p : points) verts.push_back(ToBt(p * scale));
  btAlignedObjectArray<btVector3> shrunk;
  if (verts.size() <= kMaxShrunkHullPoints) {
    btAlignedObjectArray<btVector3> planes;
    btGeometryUtil::getPlaneEquationsFromVertices(verts, planes);
    for (int i = 0; i < planes.size(); ++i) planes[i][3] += kHullMargin;
    btGeometryUtil::getVerticesFromPlaneEquations(planes, shrunk);
  }
  const bool useShrunk = shrunk.size() >= 4;
  const btAlignedObjectArray<btVector3>& use = useShrunk ? shrunk : verts;
  auto hull = std::make_unique<btConvexHullShape>();
  for (int i = 0; i < use.size(); ++i) hull->addPoint(use[i], false);
  hull->setMargin(useShrunk ? kHullMargin : 0.f);
  hull->recalcLocalAabb();
  return hull;
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const Collider& c, const Vector3& scale) {
  ShapeDesc d;
  c.DescribeShape(d);
  const Vector3 s = glm::abs(scale);
  switch (d.kind) {
    case ShapeDesc::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(d.halfExtents * s));
      return box;
    }
    case ShapeDesc::Kind::Sphere:
      return std::make_unique<btSphereShape>(d.radius * std::max({s.x, s.y, s.z}));
    case ShapeDesc::Kind::Capsule: {
      const int axis = std::clamp(d.axis, 0, 2);
      const float along = s[axis];
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float radius = d.radius * across;
      const float cylinder = std::max(0.f, d.height * along - 2.f * radius);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ShapeDesc::Kind::ConvexHull: {
      const size_t count = d.points ? d.points->size() : 0;
      if (count < kMinHullPoints) {
        // Level data can hold a hull that code could not set (SetPoints refuses it).
        log::Error("convex hull on '" + c.name() + "' has " + std::to_string(count) +
                   " points and needs at least 4; it takes no part in queries or contacts");
        return std::make_unique<btEmptyShape>();
      }
      return BuildHull(*d.points, scale);
    }
  }
  return std::make_unique<btEmptyShape>();
}

btTransform ShapeWorldTransform(const Collider& c) {
  const Transform& t = c.transform();
  return btTransform(ToBt(glm::normalize(t.rotation())), ToBt(t.TransformPoint(c.center())));
}

}  // namespace engine
