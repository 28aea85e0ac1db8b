/*
 * Answers ray casts and box overlaps through Bullet, and passes gravity, trigger and layer
 * settings to the physics world. A query first gets the world through SyncedWorld, so that Bullet
 * sees current transforms. A ray is then cut to a finite Segment and run with a ClosestRay or
 * AllRays callback, whose hit fractions are turned back into points and distances from the ray's
 * origin. An overlap tests a temporary box object and gathers colliders in OverlapCollector. All
 * the callbacks filter layers and triggers through the world's QuerySees.
 */
#include "platform/physics/Physics.h"

#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Queries must take the world from here, since the sync has to come before Bullet reads any
// collider. The settings below need no transforms and go to the world directly.
PhysicsWorldImpl& SyncedWorld() {
  PhysicsWorld& w = Engine::Current().Get<PhysicsWorld>();
  w.SyncTransforms();
  return w.impl();
}

// The part [t0, t1] of the ray origin + t * dir (unit dir) inside the box; false when it misses.
bool ClipToBox(const btVector3& origin, const btVector3& dir, const btVector3& lo,
               const btVector3& hi, float& t0, float& t1) {
  // Each axis narrows [t0, t1] to the stretch between the box's two planes, starting from the
  // range the caller passes in. From x = -5 along +X, a box from -1 to 1 leaves 4 to 6.
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these planes never crosses them, and dividing by such a small component
    // would give useless numbers, so the origin alone decides.
    if (std::fabs(dir[i]) < 1e-12f) {
      if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - origin[i]) / dir[i];
    float b = (hi[i] - origin[i]) / dir[i];
    // A ray going the negative way meets the hi plane first; the swap makes a the entry and b the
    // exit.
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

// The ray as a finite segment inside the world's bounds. Clipping keeps Bullet's fractions
// precise for unbounded rays and rejects rays that pass by everything at once.
struct Segment {
  btVector3 from, to;
  float start = 0, length = 0;  // along the unit direction, from the ray's origin
};

// Fills seg and returns true only when some part of the ray can hit something; callers treat false
// as no hit and must not use seg.
bool MakeSegment(PhysicsWorldImpl& w, const Vector3& origin, const Vector3& direction,
                 float maxDistance, Segment& seg) {
  const float len = glm::length(direction);
  // The negated tests refuse NaN as well as zero. An infinite maxDistance passes, because the clip
  // below cuts it to the world's bounds.
  if (!(len > 0.f) || !std::isfinite(len) || !(maxDistance > 0.f)) return false;
  const btVector3 o = ToBt(origin), d = ToBt(direction / len);
  btVector3 lo, hi;
  w.broadphase.getBroadphaseAabb(lo, hi);
  if (lo.x() > hi.x()) return false;  // nothing in the world
  // Without this gap, a ray from outside could start exactly on the face of a collider that
  // reaches the bounds. Its hit would have fraction 0, which the callbacks discard.
  const btVector3 pad(0.1f, 0.1f, 0.1f);
  float t0 = 0.f, t1 = maxDistance;
  if (!ClipToBox(o, d, lo - pad, hi + pad, t0, t1)) return false;
  // The start stays at the origin whenever the origin is in the world, so "starts inside a
  // collider" keeps its meaning.
  seg.start = t0;
  // With bounds from -1 to 1 in x, padded to 1.1, a ray from x = -5 along +X gets start 3.9 and
  // length 2.2. A hit on the face at -1 is 0.1 into the segment, so its distance is 3.9 + 0.1 = 4.
  seg.length = t1 - t0;
  seg.from = o + d * t0;
  seg.to = o + d * t1;
  return seg.length > 0.f;
}

Collider* HitCollider(const btCollisionWorld::LocalRayResult& r) {
  // For a compound shape Bullet puts the child's index in m_triangleIndex; -1 stands for a hit
  // without shape info.
  const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
  return PhysicsWorldImpl::ColliderOf(r.m_collisionObject, child);
}

btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool inWorld) {
  // A local normal is a direction, so it takes the object's rotation but not its position.
  btVector3 n = inWorld ? r.m_hitNormalLocal
                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  const btScalar l = n.length();
  // A zero normal is returned as it is rather than divided by its length.
  return l > 0 ? n / l : n;
}

// Common base of the ray callbacks. Bullet asks needsCollision about each broadphase candidate
// before the exact shape test, so colliders the query may not see are dropped cheaply.
struct RayFilter : btCollisionWorld::RayResultCallback {
  RayFilter(const PhysicsWorldImpl& w, uint32_t mask, QueryTriggerInteraction t)
      : world(w), layerMask(mask), triggers(t) {
    // Selects Bullet's GJK cast for rays against convex shapes in place of its default,
    // approximate one.
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return world.QuerySees(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask,
                           triggers);
  }
  const PhysicsWorldImpl& world;
  uint32_t layerMask;
  QueryTriggerInteraction triggers;
};

// A hit at fraction 0 means the ray started inside (or on) the shape: it does not count.
constexpr btScalar kInsideFraction = 0;

// Room left around a box and beyond the closest hit before a collider is passed over: more than
// the narrow phase's tolerance, so no hit it would have reported is lost.
constexpr btScalar kPassOverSlack = 0.01f;

// Keeps the nearest accepted hit. Each one lowers m_closestHitFraction, which narrows what later
// candidates must beat.
struct ClosestRay : RayFilter {
  ClosestRay(const PhysicsWorldImpl& w, uint32_t mask, QueryTriggerInteraction t, const Segment& s)
      : RayFilter(w, mask, t), from(s.from), along(s.to - s.from), length(s.length) {}
  // A collider whose box the ray enters only beyond the closest hit so far cannot be closer: it
  // is passed over without the narrow-phase test, which is most of a ray's cost.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayFilter::needsCollision(proxy)) return false;
    // Until the first hit the fraction is 1 and there is nothing to compare with, so the box test
    // would be wasted work.
    if (m_closestHitFraction >= 1 || !(length > 0)) return true;
    const btVector3 pad(kPassOverSlack, kPassOverSlack, kPassOverSlack);
    const btVector3 lo = proxy->m_aabbMin - pad, hi = proxy->m_aabbMax + pad;
    // These are fractions of the whole segment, because along is not normalised; that makes them
    // comparable with m_closestHitFraction.
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(along[i]) < 1e-12f) {
        if (from[i] < lo[i] || from[i] > hi[i]) return false;  // beside the box all the way
        continue;
      }
      btScalar a = (lo[i] - from[i]) / along[i], b = (hi[i] - from[i]) / along[i];
      if (a > b) std::swap(a, b);
      enter = std::max(enter, a);
      leave = std::min(leave, b);
      if (enter > leave) return false;  // the ray misses the box
    }
    // The slack is a distance, so it is divided by the length: on a segment of 10 it is 0.001.
    // With a best hit at 0.5, a box entered at 0.6 is passed over and one entered at 0.5005 is
    // still tested.
    return enter <= m_closestHitFraction + kPassOverSlack / length;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // A rejected hit leaves the closest fraction alone, so a collider further along can still win.
    if (r.m_hitFraction <= kInsideFraction) return m_closestHitFraction;
    Collider* c = HitCollider(r);
    if (!c) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    normal = WorldNormal(r, normalInWorld);
    return r.m_hitFraction;
  }
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};
  btVector3 from, along;  // the segment as Bullet is given it
  btScalar length;
};

// Records every accepted hit and never lowers m_closestHitFraction, so a near hit does not hide
// those behind it. Hits arrive in Bullet's order, and RaycastAll sorts them afterwards.
struct AllRays : RayFilter {
  AllRays(const PhysicsWorldImpl& w, uint32_t mask, QueryTriggerInteraction t, const Segment& s,
          std::vector<RaycastHit>& out)
      : RayFilter(w, mask, t), seg(s), hits(out) {}
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    if (r.m_hitFraction <= kInsideFraction) return m_closestHitFraction;
    Collider* c = HitCollider(r);
    if (!c) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    RaycastHit h;
    h.collider = c;
    h.point = FromBt(seg.from.lerp(seg.to, r.m_hitFraction));
    h.normal = FromBt(WorldNormal(r, normalInWorld));
    h.distance = seg.start + seg.length * r.m_hitFraction;
    hits.push_back(h);
    return m_closestHitFraction;  // keep looking past this hit
  }
  // Both are references to the caller's objects, which must outlive the callback.
  const Segment& seg;
  std::vector<RaycastHit>& hits;
};

// Gathers the colliders that touch the query object, each of them once.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const PhysicsWorldImpl& w, uint32_t mask, QueryTriggerInteraction t,
                   const btCollisionObject* q, std::vector<Collider*>& o)
      : world(w), layerMask(mask), triggers(t), query(q), out(o) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return world.QuerySees(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask,
                           triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // Bullet can report points where the shapes are still apart, with a positive distance. Exactly
    // 0 is touching and counts.
    if (cp.getDistance() > 0.f) return 0;
    // The query may come as either side of the pair, so the other object and its child index must
    // be taken from the same, opposite side.
    const bool aIsQuery = a->getCollisionObject() == query;
    const btCollisionObject* other = aIsQuery ? b->getCollisionObject() : a->getCollisionObject();
    Collider* c = PhysicsWorldImpl::ColliderOf(other, aIsQuery ? indexB : indexA);
    // One collider can yield several contact points, hence the search before adding.
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return 0;
  }
  const PhysicsWorldImpl& world;
  uint32_t layerMask;
  QueryTriggerInteraction triggers;
  const btCollisionObject* query;
  std::vector<Collider*>& out;
};

// Must run before an index is used, since shifting a 32-bit value by a negative amount or by 32 or
// more is undefined.
void CheckLayerIndex(int layer, const char* what) {
  if (layer < 0 || layer >= 32)
    throw std::out_of_range(std::string(what) + ": layer " + std::to_string(layer) +
                            " is outside 0..31");
}

}  // namespace

GameObject* RaycastHit::gameObject() const {
  return collider ? &collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
  return collider ? &collider->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

// The hit is written only on success; after a false return it still holds whatever the caller had
// in it.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorldImpl& w = SyncedWorld();
  Segment seg;
  if (!MakeSegment(w, origin, direction, maxDistance, seg)) return false;
  ClosestRay cb(w, layerMask, triggers, seg);
  w.world.rayTest(seg.from, seg.to, cb);
  // Tests the collider rather than Bullet's own hit state, because a hit counts only once a
  // Collider was found for it.
  if (!cb.collider) return false;
  hit.collider = cb.collider;
  hit.point = FromBt(seg.from.lerp(seg.to, cb.m_closestHitFraction));
  hit.normal = FromBt(cb.normal);
  hit.distance = seg.start + seg.length * cb.m_closestHitFraction;
  return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                        std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask,
                        QueryTriggerInteraction triggers) {
  // Cleared before any early return, so a miss never leaves old hits behind.
  hits.clear();
  PhysicsWorldImpl& w = SyncedWorld();
  Segment seg;
  if (!MakeSegment(w, origin, direction, maxDistance, seg)) return 0;
  AllRays cb(w, layerMask, triggers, seg, hits);
  w.world.rayTest(seg.from, seg.to, cb);
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return static_cast<int>(hits.size());
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  OverlapBox(center, halfExtents, orientation, out, layerMask, triggers);
  return out;
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                        const Quaternion& orientation, std::vector<Collider*>& out,
                        uint32_t layerMask, QueryTriggerInteraction triggers) {
  out.clear();
  // Zero extents are allowed and NaN is refused. The output is already empty when this throws.
  if (!(halfExtents.x >= 0.f) || !(halfExtents.y >= 0.f) || !(halfExtents.z >= 0.f))
    throw std::invalid_argument("Physics::OverlapBox: half extents must not be negative");
  PhysicsWorldImpl& w = SyncedWorld();
  btBoxShape box(ToBt(halfExtents));
  // The box and the query object live on the stack and are never added to the world; contactTest
  // needs them only for the duration of the call.
  btCollisionObject query;
  query.setCollisionShape(&box);
  query.setWorldTransform(btTransform(ToBt(glm::normalize(orientation)), ToBt(center)));
  OverlapCollector cb(w, layerMask, triggers, &query, out);
  w.world.contactTest(&query, cb);
  return static_cast<int>(out.size());
}

bool Physics::queriesHitTriggers() {
  return Engine::Current().Get<PhysicsWorld>().impl().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
  Engine::Current().Get<PhysicsWorld>().impl().queriesHitTriggers = hit;
}

Vector3 Physics::gravity() {
  return FromBt(Engine::Current().Get<PhysicsWorld>().impl().world.getGravity());
}

void Physics::SetGravity(const Vector3& g) {
  PhysicsWorldImpl& w = Engine::Current().Get<PhysicsWorld>().impl();
  // Stored in the world for bodies that enter later; the loop below handles those already in it.
  w.world.setGravity(ToBt(g));
  // Bodies take the world's gravity when they enter it; hand the new one to those in it.
  for (auto& b : w.bodies)
    if (b->inBulletWorld && !(b->body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) {
      b->body->setGravity(ToBt(g));
      // A sleeping body would not respond to the new gravity until something else woke it.
      b->body->activate(true);
    }
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  CheckLayerIndex(layer1, "Physics::IgnoreLayerCollision");
  CheckLayerIndex(layer2, "Physics::IgnoreLayerCollision");
  PhysicsWorldImpl& w = Engine::Current().Get<PhysicsWorld>().impl();
  const uint32_t b1 = 1u << layer1, b2 = 1u << layer2;
  if (ignore) {
    // Both rows are written to keep the matrix symmetric: ignoring 3 and 5 sets bit 5 in row 3 and
    // bit 3 in row 5, so argument order does not matter.
    w.ignoreLayers[layer1] |= b2;
    w.ignoreLayers[layer2] |= b1;
  } else {
    w.ignoreLayers[layer1] &= ~b2;
    w.ignoreLayers[layer2] &= ~b1;
  }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  CheckLayerIndex(layer1, "Physics::GetIgnoreLayerCollision");
  CheckLayerIndex(layer2, "Physics::GetIgnoreLayerCollision");
  return !Engine::Current().Get<PhysicsWorld>().impl().LayersCollide(layer1, layer2);
}

}  // namespace engine
