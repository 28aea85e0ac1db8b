// Inside the physics world: the Bullet objects behind colliders and bodies, and the helpers the
// queries share. Only the physics .cpp files include this (it pulls in Bullet).
#pragma once

#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct BodyState;

inline btVector3 ToBt(const Vector3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
  return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
  return Quaternion(q.w(), q.x(), q.y(), q.z());
}

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { kColliderObject = 0, kBodyObject = 1 };

struct ColliderState {
  Collider* collider = nullptr;
  std::unique_ptr<btCollisionShape> shape;    // scaled to the object's lossy scale
  std::unique_ptr<btCollisionObject> object;  // own object; null while part of a body's shape
  BodyState* body = nullptr;                  // the body whose compound holds the shape
  int childIndex = -1;
  uint64_t syncedVersion = 0;
  uint32_t syncedShapeVersion = 0;
  Vector3 syncedScale{0, 0, 0};
  size_t slot = 0;  // index in PhysicsWorldImpl::colliders
};

struct BodyState {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderState*> parts;
  uint64_t syncedVersion = 0;
  bool shapeDirty = true;
  bool inBulletWorld = false;
  size_t slot = 0;
};

// A trigger contact between two colliders, keyed by their instance ids (smaller first).
struct ContactPair {
  uint64_t keyA = 0, keyB = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  friend bool operator<(const ContactPair& x, const ContactPair& y) {
    return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
  }
  friend bool operator==(const ContactPair& x, const ContactPair& y) {
    return x.keyA == y.keyA && x.keyB == y.keyB;
  }
};

// Lets trigger pairs through even when both sides are static or kinematic (moved by their
// transforms), which Bullet would otherwise never test against each other.
class TriggerDispatcher : public btCollisionDispatcher {
 public:
  explicit TriggerDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// Broadphase pair filter: the layer collision matrix, no pairs within one object, and only pairs
// that matter (a trigger or a dynamic body on one side).
struct PairFilter : btOverlapFilterCallback {
  const struct PhysicsWorldImpl* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// The dynamics world that refreshes, each step, the bounding boxes of the bodies the simulation
// moves, and only those. Colliders without a body and kinematic bodies move with their
// transforms, and the sync refreshes a box when its object moves (SyncCollider, SyncBody); left to
// Bullet, every resting collider of the board would have its box rebuilt and re-sorted in the
// broadphase every step.
class SceneDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override;
};

struct PhysicsWorldImpl {
  PhysicsWorldImpl();
  ~PhysicsWorldImpl();

  // Bullet's pools of contact manifolds and collision algorithms, sized for a puzzle board (a few
  // hundred colliders) rather than its default 4096 each: the defaults are 4.5 MB, zeroed when
  // every engine starts. A board that outgrows a pool still works; Bullet takes the rest from the
  // heap.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
  }

  btDefaultCollisionConfiguration config{PoolSizes()};
  TriggerDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SceneDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  std::vector<std::unique_ptr<ColliderState>> colliders;
  std::vector<std::unique_ptr<BodyState>> bodies;
  bool queriesHitTriggers = true;
  uint32_t ignoreLayers[32] = {};  // bit j of entry i: layers i and j do not collide

  std::vector<ContactPair> current, previous, entered;

  // Transform and shape change counts at the last full sync (see SyncAll).
  uint64_t syncedMoves = ~uint64_t{0};
  uint64_t syncedShapes = ~uint64_t{0};

  // --- what a Bullet object stands for ---
  static bool IsTrigger(const btCollisionObject* o);
  static GameObject& OwnerOf(const btCollisionObject* o);
  // The collider hit on `o`; `child` is the compound child index for bodies (-1: unknown).
  static Collider* ColliderOf(const btCollisionObject* o, int child);
  bool LayersCollide(int a, int b) const { return (ignoreLayers[a] & (1u << b)) == 0; }
  // Whether a query with this mask and trigger setting looks at `o` at all.
  bool QuerySees(const btCollisionObject* o, uint32_t mask, QueryTriggerInteraction triggers) const;
  bool HitsTriggers(QueryTriggerInteraction t) const {
    return t == QueryTriggerInteraction::Collide ||
           (t == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  }

  // --- keeping Bullet in step with the scene ---
  void SyncAll();
  void SyncCollider(ColliderState& s);
  void SyncBody(BodyState& b);
  void RebuildBody(BodyState& b);
  void AddOwnObject(ColliderState& s);
  void RemoveOwnObject(ColliderState& s);
  void AddBodyToWorld(BodyState& b);
  void RemoveBodyFromWorld(BodyState& b);
  BodyState* BodyFor(const GameObject& go) const;
  void ForgetContacts(const Collider& c);

  // --- fixed step ---
  void CollectTriggerContacts();
  void WriteBackBodies();
};

// Builds the Bullet shape of a collider at a given (absolute) scale.
std::unique_ptr<btCollisionShape> BuildShape(const Collider& c, const Vector3& scale);
// World transform of a collider's shape: the object's pose with the centre offset applied.
btTransform ShapeWorldTransform(const Collider& c);

}  // namespace engine
