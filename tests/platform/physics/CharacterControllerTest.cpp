#include "PhysicsFixture.h"

#include "platform/physics/CharacterController.h"

using engine::CharacterController;
using engine::Vector3;
using physics_test::PhysicsTest;

namespace {

// Moves its controller by `velocity` × frame time every frame, as a walking character does.
class Walker : public engine::Behaviour {
 public:
  Vector3 velocity{0, 0, 0};
  CharacterController* controller = nullptr;
  void Update() override { controller->Move(velocity * engine::Time::deltaTime()); }
};

class PhysicsCharacter : public PhysicsTest {
 protected:
  Walker* MakeWalker(Vector3 position, Vector3 velocity) {
    engine::GameObject* go = engine::GameObject::Create("walker");
    go->transform().SetPosition(position);
    auto* cc = go->AddComponent<CharacterController>();
    cc->SetRadius(0.5f);
    cc->SetHeight(2.f);
    auto* w = go->AddComponent<Walker>();
    w->controller = cc;
    w->velocity = velocity;
    return w;
  }
};

}  // namespace

TEST_F(PhysicsCharacter, SlidesAlongAWall) {
  // A wall whose face is the plane x = 2, and a walker heading diagonally into it.
  Box("wall", {2.5f, 0, 0}, {1, 4, 40});
  Walker* w = MakeWalker({0, 0, 0}, {1, 0, 1});
  engine.StepFrames(120, 1.0 / 60.0);  // two seconds

  const Vector3 p = w->transform().position();
  // Stopped by the wall, one radius (and the skin) from its face...
  EXPECT_NEAR(p.x, 1.5f, 0.03f);
  // ...but still walking along it at full speed.
  EXPECT_NEAR(p.z, 2.f, 0.03f);
  EXPECT_NEAR(p.y, 0.f, 1e-4f);
  const Vector3 v = w->controller->velocity();
  EXPECT_NEAR(v.x, 0.f, 0.05f);
  EXPECT_NEAR(v.z, 1.f, 0.05f);
  EXPECT_NE(w->controller->collisionFlags() & engine::kCollisionSides, 0u);
}

TEST_F(PhysicsCharacter, IsNotBlockedByTriggersOrItsOwnObject) {
  auto* sensor = Box("sensor", {2, 0, 0}, {1, 4, 4});
  sensor->SetIsTrigger(true);
  Walker* w = MakeWalker({0, 0, 0}, {2, 0, 0});
  // Its own object carries another solid collider too.
  w->gameObject().AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1.5f, 1.5f});
  engine.StepFrames(60, 1.0 / 60.0);
  EXPECT_NEAR(w->transform().position().x, 2.f, 1e-3f);
  EXPECT_NEAR(w->controller->velocity().x, 2.f, 1e-3f);
  EXPECT_EQ(w->controller->collisionFlags(), engine::kCollisionNone);
}

TEST_F(PhysicsCharacter, StandsStillWithoutMotion) {
  Walker* w = MakeWalker({0, 0, 0}, {0, 0, 0});
  engine.StepFrames(3);
  EXPECT_EQ(w->transform().position(), Vector3(0, 0, 0));
  EXPECT_EQ(w->controller->velocity(), Vector3(0, 0, 0));
}
