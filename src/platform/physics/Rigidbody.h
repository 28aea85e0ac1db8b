// Rigidbody: gives an object mass, gravity and forces; the colliders on the same object form its
// shape. A dynamic body writes its pose back to the transform after every fixed step; a kinematic
// body follows its transform and pushes dynamic bodies out of its way.
#pragma once

#include "platform/math/Math.h"
#include "platform/object/Component.h"

namespace engine {

struct BodyState;

enum class ForceMode {
  Force,           // continuous, over the next fixed step, divided by mass
  Acceleration,    // continuous, over the next fixed step, mass ignored
  Impulse,         // at once, divided by mass
  VelocityChange,  // at once, mass ignored
};

class Rigidbody : public Component {
 public:
  float mass() const { return mass_; }
  void SetMass(float mass);  // must be positive and finite (std::invalid_argument otherwise)
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  float drag() const { return drag_; }
  void SetDrag(float drag);  // linear damping per second, 0 or more
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const Vector3& w);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  bool inWorld() const { return state_ != nullptr; }

  template <class F>
  static void Describe(F& f) {
    f("mass", &Rigidbody::mass_);
    f("drag", &Rigidbody::drag_);
    f("angularDrag", &Rigidbody::angularDrag_);
    f("useGravity", &Rigidbody::useGravity_);
    f("isKinematic", &Rigidbody::isKinematic_);
  }

 protected:
  void EngineEnable() override;
  void EngineDisable() override;
  void EngineDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  float mass_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  // Velocity kept while the body is out of the world, so set-ups before activation hold.
  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
  BodyState* state_ = nullptr;  // owned by the physics world while the body is in it
};

}  // namespace engine
