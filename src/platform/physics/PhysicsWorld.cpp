/*
 * Keeps a Bullet dynamics world matched to the scene and turns trigger overlaps into
 * OnTriggerEnter calls. Join gives a collider or rigidbody its state record and Bullet objects,
 * and Leave takes them away again. A solid collider on an object with a joined body becomes a
 * child of that body's compound shape, while others stand as static objects of their own. A fixed
 * step syncs transforms into Bullet, simulates, writes dynamic poses back, syncs again and then
 * compares the touching trigger pairs with those of the step before. Stored version numbers let a
 * sync skip what has not changed.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/BulletBlockPool.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace engine {
namespace {

constexpr size_t kContactReserve = 256;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Keeping Bullet in step with the scene

void SceneDynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    // A sleeping body has not moved, so its box still fits. When a transform change moves one,
    // SyncBody refreshes the box itself.
    if (!body->isStaticOrKinematicObject() && body->isActive()) updateSingleAabb(body);
  }
}

PhysicsWorldImpl::PhysicsWorldImpl() {
  physics::UseBulletBlockPool();  // installed at start-up already; this keeps it linked in
  // Must be set before any object enters the world, because the filter reads the layer matrix
  // through this pointer.
  filter.world = this;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(btVector3(0, -9.81f, 0));
  current.reserve(kContactReserve);
  previous.reserve(kContactReserve);
  entered.reserve(kContactReserve);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
  // The world is declared before these vectors, so it is destroyed after them. Objects still
  // registered by then would leave it walking freed memory in its own destructor.
  for (auto& b : bodies)
    if (b->inBulletWorld) world.removeRigidBody(b->body.get());
  for (auto& c : colliders)
    if (c->object) world.removeCollisionObject(c->object.get());
}

BodyState* PhysicsWorldImpl::BodyFor(const GameObject& go) const {
  for (const auto& b : bodies)
    if (&b->rigidbody->gameObject() == &go) return b.get();
  return nullptr;
}

void PhysicsWorldImpl::AddOwnObject(ColliderState& s) {
  if (s.object) return;
  s.object = std::make_unique<btCollisionObject>();
  s.object->setUserIndex(kColliderObject);
  // The state lives on the heap behind a unique_ptr, so this address stays good when the vector
  // grows or Leave swaps slots.
  s.object->setUserPointer(&s);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (s.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  s.object->setCollisionFlags(flags);
  // Shape and pose go in before addCollisionObject, which computes the broadphase box from both.
  s.object->setCollisionShape(s.shape.get());
  s.object->setWorldTransform(ShapeWorldTransform(*s.collider));
  world.addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter,
                           btBroadphaseProxy::AllFilter);
}

void PhysicsWorldImpl::RemoveOwnObject(ColliderState& s) {
  if (!s.object) return;
  world.removeCollisionObject(s.object.get());
  s.object.reset();
}

void PhysicsWorldImpl::SyncCollider(ColliderState& s) {
  Collider& c = *s.collider;
  const Transform& t = c.transform();
  const uint64_t version = t.changeVersion();
  if (version == s.syncedVersion && c.shapeVersion() == s.syncedShapeVersion) return;
  const Vector3 scale = t.lossyScale();
  // Scale is baked into the shape, so a new scale needs a new shape. A plain move or turn keeps
  // the shape and only takes the path at the bottom.
  const bool reshape = c.shapeVersion() != s.syncedShapeVersion || scale != s.syncedScale;
  s.syncedVersion = version;
  s.syncedShapeVersion = c.shapeVersion();
  s.syncedScale = scale;
  if (reshape) {
    // A new shape or trigger flag: rebuild, and re-enter the world so its pairs start afresh.
    RemoveOwnObject(s);
    // The compound holds the old shape's address until RebuildBody runs. SyncBody does that
    // straight after its parts are synced, so nothing may step or query the world in between.
    if (s.body) s.body->shapeDirty = true;
    s.shape = BuildShape(c, scale);
    if (!s.body) AddOwnObject(s);
    return;
  }
  // A collider that is part of a body has no object here; it moves with the body's transform.
  if (s.object) {
    s.object->setWorldTransform(ShapeWorldTransform(c));
    world.updateSingleAabb(s.object.get());
  }
}

void PhysicsWorldImpl::RebuildBody(BodyState& b) {
  if (b.inBulletWorld) RemoveBodyFromWorld(b);
  b.compound = std::make_unique<btCompoundShape>(false);
  for (size_t i = 0; i < b.parts.size(); ++i) {
    ColliderState& p = *b.parts[i];
    // ColliderOf looks a hit's child index up in parts, so children must be added in the order of
    // parts.
    p.childIndex = static_cast<int>(i);
    // The body's transform carries no scale, so the offset is scaled here: a centre of (0, 1, 0)
    // at scale 2 gives (0, 2, 0).
    const Vector3 offset = p.collider->center() * p.syncedScale;
    b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(offset)),
                              p.shape.get());
  }
  Rigidbody& rb = *b.rigidbody;
  btVector3 inertia(0, 0, 0);
  // Bullet reads mass 0 as a body that forces cannot move, which a kinematic body has to be.
  const float mass = rb.isKinematic() ? 0.f : rb.mass();
  if (mass > 0.f) {
    if (b.parts.empty())
      inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);
    else
      b.compound->calculateLocalInertia(mass, inertia);
  }
  // The fields supply the velocity only for the first build after a Join. On later builds the old
  // Bullet body has the newer values, since the simulation changes them there.
  Vector3 velocity = rb.velocity_, angular = rb.angularVelocity_;
  if (b.body) {
    velocity = FromBt(b.body->getLinearVelocity());
    angular = FromBt(b.body->getAngularVelocity());
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserIndex(kBodyObject);
  b.body->setUserPointer(&b);
  const Transform& t = rb.transform();
  b.body->setWorldTransform(btTransform(ToBt(glm::normalize(t.rotation())), ToBt(t.position())));
  b.body->setDamping(rb.drag(), rb.angularDrag());
  if (rb.isKinematic()) {
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Kinematic bodies follow their transform and must stay awake for Bullet to keep handling them
    // as moving.
    b.body->setActivationState(DISABLE_DEACTIVATION);
  } else {
    b.body->setLinearVelocity(ToBt(velocity));
    b.body->setAngularVelocity(ToBt(angular));
  }
  b.syncedVersion = t.changeVersion();
  b.shapeDirty = false;
  AddBodyToWorld(b);
}

void PhysicsWorldImpl::AddBodyToWorld(BodyState& b) {
  if (b.inBulletWorld) return;
  world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // addRigidBody applies the world's gravity; a body that opts out keeps none.
  Rigidbody& rb = *b.rigidbody;
  if (!rb.useGravity() || rb.isKinematic()) {
    // The flag also stops a later setGravity on the world from giving the body gravity again.
    // Turning gravity back on goes through RebuildBody, whose new body starts without the flag.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(btVector3(0, 0, 0));
  }
  b.inBulletWorld = true;
}

void PhysicsWorldImpl::RemoveBodyFromWorld(BodyState& b) {
  if (!b.inBulletWorld) return;
  world.removeRigidBody(b.body.get());
  b.inBulletWorld = false;
}

void PhysicsWorldImpl::SyncBody(BodyState& b) {
  // Parts come first because a reshaped part sets shapeDirty. The rebuild then places the new body
  // at the current transform, so nothing is left to do after it.
  for (ColliderState* p : b.parts) SyncCollider(*p);
  if (b.shapeDirty) {
    RebuildBody(b);
    return;
  }
  const Transform& t = b.rigidbody->transform();
  if (t.changeVersion() == b.syncedVersion) return;
  b.syncedVersion = t.changeVersion();
  b.body->setWorldTransform(btTransform(ToBt(glm::normalize(t.rotation())), ToBt(t.position())));
  // With both poses equal Bullet sees a jump, not travel, and derives no velocity from the
  // distance covered.
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  b.body->activate(true);
  world.updateSingleAabb(b.body.get());
}

void PhysicsWorldImpl::SyncAll() {
  // Nothing moved and no shape changed since the last sync: every collider is current. Bodies
  // are few; their own set-up changes (mass, kinematic flag) mark them dirty.
  const uint64_t moves = Transform::worldChangeCount();
  const uint64_t shapes = Collider::shapeChangeCount();
  bool bodyDirty = false;
  for (const auto& b : bodies) bodyDirty = bodyDirty || b->shapeDirty;
  if (moves == syncedMoves && shapes == syncedShapes && !bodyDirty) return;
  syncedMoves = moves;
  syncedShapes = shapes;
  // Colliders that belong to a body are left to SyncBody, which must follow their changes with a
  // rebuild.
  for (auto& c : colliders)
    if (!c->body) SyncCollider(*c);
  for (auto& b : bodies) SyncBody(*b);
}

void PhysicsWorldImpl::WriteBackBodies() {
  for (auto& b : bodies) {
    if (b->rigidbody->isKinematic() || !b->inBulletWorld) continue;
    const btTransform& w = b->body->getWorldTransform();
    Transform& t = b->rigidbody->transform();
    t.SetPositionAndRotation(FromBt(w.getOrigin()), FromBt(w.getRotation()));
    // Without this the next SyncBody would take the write above for a move made by the scene, push
    // the pose back and wake the body, so it could never come to rest.
    b->syncedVersion = t.changeVersion();
  }
}

// Drops a leaving collider from the contact lists so that no pointer to it remains. If it joins
// again while still touching, the pair counts as new. Entries in entered are blanked, not erased,
// because OnFixedStep may be walking that list by index when a callback causes the removal.
void PhysicsWorldImpl::ForgetContacts(const Collider& c) {
  auto involves = [&](const ContactPair& p) { return p.a == &c || p.b == &c; };
  previous.erase(std::remove_if(previous.begin(), previous.end(), involves), previous.end());
  current.erase(std::remove_if(current.begin(), current.end(), involves), current.end());
  for (ContactPair& p : entered)
    if (involves(p)) p.a = p.b = nullptr;
}

void PhysicsWorldImpl::CollectTriggerContacts() {
  current.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (!IsTrigger(a) && !IsTrigger(b)) continue;
    // Bullet keeps contact points for shapes that are close but still apart. Only a distance of 0
    // or less counts as touching: 0.01 is skipped, -0.002 is taken.
    int touching = -1;
    for (int k = 0; k < m->getNumContacts() && touching < 0; ++k)
      if (m->getContactPoint(k).getDistance() <= 0.f) touching = k;
    if (touching < 0) continue;
    const btManifoldPoint& pt = m->getContactPoint(touching);
    Collider* ca = ColliderOf(a, pt.m_index0);
    Collider* cb = ColliderOf(b, pt.m_index1);
    if (!ca || !cb || ca == cb) continue;
    // Ordering by id makes (7, 3) and (3, 7) the same pair, whichever way round Bullet reports it.
    if (ca->InstanceId() > cb->InstanceId()) std::swap(ca, cb);
    current.push_back({ca->InstanceId(), cb->InstanceId(), ca, cb});
  }
  // One pair can come from several manifolds. Sorting brings the duplicates together for unique,
  // and set_difference needs both of its inputs sorted.
  std::sort(current.begin(), current.end());
  current.erase(std::unique(current.begin(), current.end()), current.end());
  entered.clear();
  // With (1, 2) in previous and (1, 2), (1, 3) in current, only (1, 3) is new and gets reported.
  std::set_difference(current.begin(), current.end(), previous.begin(), previous.end(),
                      std::back_inserter(entered));
  // This step's pairs become the baseline for the next one, and swapping keeps both buffers
  // allocated.
  previous.swap(current);
}

// ---------------------------------------------------------------------------------------------
// The system

PhysicsWorld::PhysicsWorld(Engine&) : impl_(std::make_unique<PhysicsWorldImpl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world (none should) must not point into it.
  for (auto& c : impl_->colliders) c->collider->state_ = nullptr;
  for (auto& b : impl_->bodies) b->rigidbody->state_ = nullptr;
}

int PhysicsWorld::colliderCount() const {
  return static_cast<int>(impl_->colliders.size());
}
int PhysicsWorld::bodyCount() const {
  return static_cast<int>(impl_->bodies.size());
}

void PhysicsWorld::SyncTransforms() {
  impl_->SyncAll();
}

void PhysicsWorld::OnFixedStep() {
  PhysicsWorldImpl& w = *impl_;
  w.SyncAll();
  const float dt = Time::fixedDeltaTime();
  if (w.bodies.empty()) {
    // Colliders alone, moved by their transforms: the step's contacts are all there is to it, and
    // the solver, islands and integration would walk the pairs for nothing.
    btDispatcherInfo& info = w.world.getDispatchInfo();
    info.m_timeStep = dt;
    info.m_stepCount = 0;
    w.world.performDiscreteCollisionDetection();
  } else {
    // With 0 as the substep limit Bullet takes a single step of length dt and carries no leftover
    // time into the next call.
    w.world.stepSimulation(dt, 0, dt);
  }
  w.WriteBackBodies();
  w.SyncAll();  // colliders riding on bodies that just moved
  w.CollectTriggerContacts();

  Engine& engine = Engine::Current();
  auto deliver = [&](size_t i, bool toA) {
    Collider* self = toA ? w.entered[i].a : w.entered[i].b;
    if (!self) return;
    GameObject& go = self->gameObject();
    // The size is read again each round, since a callback may add or remove components.
    for (size_t k = 0; k < go.components().size(); ++k) {
      Component* comp = go.components()[k].get();
      if (!comp->IsAlive()) continue;
      auto* b = dynamic_cast<Behaviour*>(comp);
      if (!b || !b->isActiveAndEnabled()) continue;
      // Looked up afresh for each behaviour: an earlier callback may have made either collider
      // leave, and ForgetContacts then nulls both sides of the pair.
      Collider* other = toA ? w.entered[i].b : w.entered[i].a;
      if (!other || !w.entered[i].a) return;  // one side left the world in a callback
      engine.Guard(b, "OnTriggerEnter", [&] { b->OnTriggerEnter(*other); });
    }
  };
  // For the pair (3, 7) the behaviours beside collider 3 are told first, then those beside 7.
  for (size_t i = 0; i < w.entered.size(); ++i) {
    deliver(i, true);
    deliver(i, false);
  }
  w.entered.clear();
}

void PhysicsWorld::Join(Collider& c) {
  if (c.state_) return;
  PhysicsWorldImpl& w = *impl_;
  auto owned = std::make_unique<ColliderState>();
  ColliderState& s = *owned;
  s.collider = &c;
  s.slot = w.colliders.size();
  w.colliders.push_back(std::move(owned));
  c.state_ = &s;
  const Transform& t = c.transform();
  // Recording what the shape is built from keeps the next sync from building it a second time.
  s.syncedScale = t.lossyScale();
  s.syncedVersion = t.changeVersion();
  s.syncedShapeVersion = c.shapeVersion();
  s.shape = BuildShape(c, s.syncedScale);
  // Triggers stay out of the compound even when the object has a body, because IsTrigger reports
  // every body object as solid.
  BodyState* body = c.isTrigger() ? nullptr : w.BodyFor(c.gameObject());
  if (body) {
    s.body = body;
    body->parts.push_back(&s);
    // The rebuild waits for the next sync, so several colliders joining in a row cost one rebuild.
    body->shapeDirty = true;
  } else {
    w.AddOwnObject(s);
  }
}

void PhysicsWorld::Leave(Collider& c) {
  if (!c.state_) return;
  PhysicsWorldImpl& w = *impl_;
  ColliderState& s = *c.state_;
  w.RemoveOwnObject(s);
  if (s.body) {
    auto& parts = s.body->parts;
    parts.erase(std::remove(parts.begin(), parts.end(), &s), parts.end());
    s.body->shapeDirty = true;
    // The compound still points at this shape: rebuild now, before the shape goes away.
    w.RebuildBody(*s.body);
  }
  w.ForgetContacts(c);
  c.state_ = nullptr;
  const size_t slot = s.slot;
  // Removal swaps with the last entry to avoid shifting the rest: leaving slot 1 of 4 moves entry
  // 3 into slot 1 and corrects its slot. The pop then frees the state and its shape, so s must not
  // be used afterwards.
  if (slot + 1 != w.colliders.size()) {
    std::swap(w.colliders[slot], w.colliders.back());
    w.colliders[slot]->slot = slot;
  }
  w.colliders.pop_back();
}

void PhysicsWorld::Join(Rigidbody& rb) {
  if (rb.state_) return;
  PhysicsWorldImpl& w = *impl_;
  // The object's solid colliders can shape one body only: a second one stays out of the world.
  if (w.BodyFor(rb.gameObject())) {
    log::Warn("'" + rb.gameObject().name() +
              "' has a second Rigidbody; it is left out and the first one moves the object");
    return;
  }
  auto owned = std::make_unique<BodyState>();
  BodyState& b = *owned;
  b.rigidbody = &rb;
  b.slot = w.bodies.size();
  w.bodies.push_back(std::move(owned));
  rb.state_ = &b;
  // Solid colliders on the object become the body's shape.
  for (auto& c : w.colliders) {
    if (&c->collider->gameObject() != &rb.gameObject() || c->collider->isTrigger()) continue;
    // The shape is about to enter the compound; keeping the static object as well would put it in
    // the world twice.
    w.RemoveOwnObject(*c);
    c->body = &b;
    b.parts.push_back(c.get());
  }
  // Built at once and not at the next sync, because the Rigidbody methods use state_->body as soon
  // as state_ is set.
  w.RebuildBody(b);
}

void PhysicsWorld::Leave(Rigidbody& rb) {
  if (!rb.state_) return;
  PhysicsWorldImpl& w = *impl_;
  BodyState& b = *rb.state_;
  // Saved before the Bullet body goes, so that a later Join starts with the same velocity.
  rb.velocity_ = FromBt(b.body->getLinearVelocity());
  rb.angularVelocity_ = FromBt(b.body->getAngularVelocity());
  w.RemoveBodyFromWorld(b);
  // The shapes belong to the collider states and outlive the compound. Each becomes a static
  // object again, placed at the collider's current transform.
  for (ColliderState* p : b.parts) {
    p->body = nullptr;
    p->childIndex = -1;
    w.AddOwnObject(*p);
  }
  rb.state_ = nullptr;
  const size_t slot = b.slot;
  if (slot + 1 != w.bodies.size()) {
    std::swap(w.bodies[slot], w.bodies.back());
    w.bodies[slot]->slot = slot;
  }
  w.bodies.pop_back();
}

ENGINE_SYSTEM(PhysicsWorld);

}  // namespace engine
