#include "PhysicsFixture.h"

#include "platform/physics/HexPrism.h"
#include "platform/physics/LayerMask.h"

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;
using physics_test::PhysicsTest;

using PhysicsRaycast = PhysicsTest;

TEST_F(PhysicsRaycast, HitsTheNearestColliderOnTheMask) {
  auto* near = Box("near", {0, 0, 5}, {1, 1, 1}, 8);
  auto* far = Box("far", {0, 0, 10}, {1, 1, 1}, 9);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_EQ(hit.gameObject(), &near->gameObject());
  EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 2e-3f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);

  // Masked to the far box's layer, the near box is passed by.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity,
                               engine::LayerMask::GetMask(9)));
  EXPECT_EQ(hit.collider, far);
  EXPECT_NEAR(hit.distance, 9.5f, 2e-3f);
  // Too short, or on a layer nothing is on: no hit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, engine::LayerMask::GetMask(3)));
  // A zero direction hits nothing.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));

  std::vector<RaycastHit> all;
  ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 2}, all), 2);
  EXPECT_EQ(all[0].collider, near);
  EXPECT_EQ(all[1].collider, far);
}

TEST_F(PhysicsRaycast, DefaultMaskSkipsTheIgnoreRaycastLayer) {
  Box("ignored", {0, 0, 3}, {1, 1, 1}, engine::LayerMask::kIgnoreRaycastLayer);
  auto* behind = Box("behind", {0, 0, 6});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, behind);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, engine::LayerMask::kEverything));
  EXPECT_EQ(hit.gameObject()->name(), "ignored");
}

TEST_F(PhysicsRaycast, FollowsRotationScaleAndMovesOfTheObject) {
  // A box turned 45 degrees about Y shows an edge to a ray along +Z: the hit is at the corner
  // distance, and the normal is a face normal of the turned box.
  auto* box = Box("turned", {0, 0, 5}, {2, 2, 2});
  box->transform().SetRotation(engine::math::Euler(0, 45, 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.2f, 0, 0}, {0, 0, 1}, hit));
  // Face x' + z' = sqrt2 in the turned frame: from (0.2, 0, z) it is met at z = 5 - sqrt2 + 0.2.
  EXPECT_NEAR(hit.point.z, 5.f - std::sqrt(2.f) + 0.2f, 2e-3f);
  EXPECT_NEAR(hit.normal.x, std::sqrt(0.5f), 2e-2f);
  EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 2e-2f);

  // Moved and scaled after creation: queries see the new pose at once.
  box->transform().SetRotation(engine::math::Identity());
  box->transform().SetPosition({0, 0, 8});
  box->transform().SetLocalScale({1, 1, 3});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 5.f, 2e-3f);

  // The centre offset is in the object's scaled local space.
  box->SetCenter({0, 0, 1});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 8.f, 2e-3f);
}

TEST_F(PhysicsRaycast, HitsEachShapeOnItsSurface) {
  struct Case {
    const char* name;
    float expectedDistance;
  };
  // Each shape stands at z = 10; the ray comes from the origin along +Z.
  auto place = [&](const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition({0, 0, 10});
    return go;
  };
  place("sphere")->AddComponent<engine::SphereCollider>()->SetRadius(1.5f);
  auto* capsule = place("capsule")->AddComponent<engine::CapsuleCollider>();
  capsule->SetDirection(2);
  capsule->SetHeight(4.f);
  auto* hex = place("hex")->AddComponent<engine::ConvexHullCollider>();
  hex->SetPoints(engine::HexPrismPoints(1.f, 0.5f, engine::HexOrientation::PointyTop));
  auto* flat = place("flat hex")->AddComponent<engine::ConvexHullCollider>();
  flat->SetPoints(engine::HexPrismPoints(1.f, 0.5f, engine::HexOrientation::FlatTop));

  const Case cases[] = {
      {"sphere", 8.5f},
      {"capsule", 8.f},
      {"hex", 9.f},                             // a corner points at the ray
      {"flat hex", 10.f - std::sqrt(3.f) / 2},  // a flat side faces the ray: no margin added
  };
  std::vector<engine::GameObject*> all = engine::FindObjectsOfType<engine::GameObject>();
  for (const Case& c : cases) {
    for (engine::GameObject* go : all) go->SetActive(go->name() == c.name);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit)) << c.name;
    EXPECT_EQ(hit.gameObject()->name(), c.name);
    EXPECT_NEAR(hit.distance, c.expectedDistance, 2e-3f) << c.name;
  }
}

TEST_F(PhysicsRaycast, TriggersAreHitUnlessAskedOtherwise) {
  auto* sensor = Box("sensor", {0, 0, 3});
  sensor->SetIsTrigger(true);
  auto* wall = Box("wall", {0, 0, 6});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, sensor);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f,
                               engine::LayerMask::kDefaultRaycastLayers,
                               engine::QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, wall);
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, wall);
}

TEST_F(PhysicsRaycast, RayStartingInsideAColliderPassesItsOwnShape) {
  Box("car", {0, 0, 0}, {1, 1, 2});
  auto* other = Box("other car", {0, 0, 3}, {1, 1, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0.8f}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, other);
  EXPECT_NEAR(hit.distance, 1.2f, 2e-3f);
}

TEST_F(PhysicsRaycast, SwitchedOffCollidersAreNotHit) {
  struct Case {
    const char* what;
    void (*switchOff)(engine::BoxCollider&);
  };
  const Case cases[] = {
      {"object deactivated", [](engine::BoxCollider& c) { c.gameObject().SetActive(false); }},
      {"parent deactivated",
       [](engine::BoxCollider& c) { c.transform().parent()->gameObject().SetActive(false); }},
      {"collider disabled", [](engine::BoxCollider& c) { c.SetEnabled(false); }},
      {"collider destroyed", [](engine::BoxCollider& c) { engine::DestroyImmediate(&c); }},
      {"object destroyed",
       [](engine::BoxCollider& c) { engine::DestroyImmediate(&c.gameObject()); }},
  };
  for (const Case& c : cases) {
    engine::GameObject* parent = engine::GameObject::Create("parent");
    auto* box = Box("box", {0, 0, 4});
    box->transform().SetParent(&parent->transform());
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1})) << c.what;
    c.switchOff(*box);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1})) << c.what;
    engine::DestroyImmediate(parent);
    engine.StepFrames(1);
  }
  // Switched back on, it is hit again.
  auto* box = Box("box", {0, 0, 4});
  box->SetEnabled(false);
  box->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}
