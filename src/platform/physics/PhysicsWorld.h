// PhysicsWorld: the facility that owns the collision world. Each fixed step it brings moved
// colliders up to date, steps the bodies, writes dynamic poses back and reports trigger contacts
// that began (Behaviour::OnTriggerEnter, to the behaviours of both objects).
#pragma once

#include "platform/app/System.h"
#include "platform/physics/Physics.h"

#include <memory>

namespace engine {

class CharacterController;
class Collider;
class Engine;
class Rigidbody;
struct PhysicsWorldImpl;

class PhysicsWorld final : public System {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::Physics;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  void OnFixedStep() override;

  // Brings every moved collider and body up to date with its transform (queries call it).
  void SyncTransforms();

  int colliderCount() const;
  int bodyCount() const;

  PhysicsWorldImpl& impl() { return *impl_; }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  void Join(Collider& c);
  void Leave(Collider& c);
  void Join(Rigidbody& b);
  void Leave(Rigidbody& b);

  std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
