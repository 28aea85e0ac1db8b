/*
 * Places box colliders at known spots through the shared fixture, then checks which ones a box
 * overlap query returns. The first test covers containment, partial overlap, the layer mask and
 * the trigger setting; the second covers rotation and the rejection of a negative extent.
 */
#include "PhysicsFixture.h"

#include "platform/physics/LayerMask.h"

#include <algorithm>

using engine::Physics;
using engine::Vector3;
using physics_test::PhysicsTest;

using PhysicsOverlap = PhysicsTest;

TEST_F(PhysicsOverlap, FindsCollidersInsideOrTouchingTheBox) {
  auto* inside = Box("inside", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  auto* crossing = Box("crossing", {1.2f, 0, 0}, {1, 1, 1});
  auto* apart = Box("apart", {3, 0, 0}, {1, 1, 1});
  auto* sensor = Box("sensor", {0, 0, 1.2f}, {1, 1, 1}, 8);
  sensor->SetIsTrigger(true);

  // The second argument holds half extents, so this query spans -1 to 1 on each axis. "crossing"
  // covers 0.7 to 1.7 on x and overlaps it; "apart" starts at 2.5 and does not.
  auto found = Physics::OverlapBox({0, 0, 0}, {1, 1, 1});
  auto has = [&](engine::Collider* c) { return std::count(found.begin(), found.end(), c) == 1; };
  EXPECT_EQ(found.size(), 3u);
  EXPECT_TRUE(has(inside));
  EXPECT_TRUE(has(crossing));
  EXPECT_TRUE(has(sensor));
  EXPECT_FALSE(has(apart));

  // The mask and the trigger setting narrow it.
  found = Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, engine::math::Identity(),
                              engine::LayerMask::GetMask(8));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], sensor);
  found =
      Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, engine::math::Identity(),
                          engine::LayerMask::kEverything, engine::QueryTriggerInteraction::Ignore);
  EXPECT_EQ(found.size(), 2u);
}

TEST_F(PhysicsOverlap, HonoursTheBoxRotation) {
  // A thin box along X misses a collider off its side until it is turned toward it.
  auto* target = Box("target", {0, 0, 2}, {0.2f, 0.2f, 0.2f});
  EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, {3, 0.1f, 0.1f}).empty());
  // The 90 degree turn swings the half extent of 3 onto z, past the target at 1.9 to 2.1.
  auto found = Physics::OverlapBox({0, 0, 0}, {3, 0.1f, 0.1f}, engine::math::Euler(0, 90, 0));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], target);
  EXPECT_THROW(Physics::OverlapBox({0, 0, 0}, {-1, 1, 1}), std::invalid_argument);
}
