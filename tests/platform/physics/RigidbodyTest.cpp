#include "PhysicsFixture.h"

#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"

using engine::ForceMode;
using engine::Rigidbody;
using engine::Vector3;
using physics_test::PhysicsTest;

namespace {

Rigidbody* Body(engine::BoxCollider* box, float mass, bool gravity) {
  auto* rb = box->gameObject().AddComponent<Rigidbody>();
  rb->SetMass(mass);
  rb->SetUseGravity(gravity);
  return rb;
}

}  // namespace

using PhysicsBody = PhysicsTest;

TEST_F(PhysicsBody, ContinuousForceActsOverOneFixedStep) {
  Rigidbody* rb = Body(Box("crate", {0, 0, 0}), 2.f, false);
  rb->AddForce({10, 0, 0});  // continuous: a = F/m = 5 for one 0.02 s step
  engine.StepFrames(1, 0.02);
  EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-4f);
  engine.StepFrames(1, 0.02);  // spent: the speed stays
  EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-4f);
  EXPECT_NEAR(rb->transform().position().x, 0.004f, 1e-4f);  // 0.1 × 0.02 × 2 steps

  rb->AddForce({0, 0, 1}, ForceMode::Impulse);  // at once: Δv = J/m
  EXPECT_NEAR(rb->velocity().z, 0.5f, 1e-4f);
  rb->SetVelocity({0, 3, 0});
  EXPECT_EQ(rb->velocity(), Vector3(0, 3, 0));
}

TEST_F(PhysicsBody, GravityPullsDynamicBodiesOntoTheFloor) {
  Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody* rb = Body(Box("crate", {0, 2, 0}), 1.f, true);
  engine.StepFrames(150, 0.02);
  EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(rb->velocity().y, 0.f, 0.05f);
}

// Level data may put two bodies on one object (a collider between them once left the first body
// pointing at a freed shape when the object went away).
TEST_F(PhysicsBody, ASecondBodyOnOneObjectIsLeftOutWithAWarning) {
  engine::log::Capture capture;
  engine::GameObject* go = engine::GameObject::Create("crate");
  go->transform().SetPosition({0, 2, 0});
  auto* first = go->AddComponent<Rigidbody>();
  go->AddComponent<engine::BoxCollider>();
  auto* second = go->AddComponent<Rigidbody>();
  EXPECT_TRUE(capture.Contains("'crate' has a second Rigidbody", engine::log::Level::Warn));
  engine.StepFrames(10, 0.02);
  EXPECT_LT(first->transform().position().y, 2.f) << "the first body falls";
  EXPECT_EQ(second->velocity(), Vector3(0, 0, 0));
  engine::DestroyImmediate(go);
  engine.StepFrames(2, 0.02);
}

TEST_F(PhysicsBody, KinematicBodiesFollowTheirTransformAndIgnoreForces) {
  Rigidbody* rb = Body(Box("piece", {0, 0, 0}), 1.f, true);
  rb->SetIsKinematic(true);
  rb->AddForce({100, 0, 0});
  engine.StepFrames(10, 0.02);
  EXPECT_EQ(rb->transform().position(), Vector3(0, 0, 0));  // no gravity, no force
  rb->transform().SetPosition({0, 0, 5});
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);
}
