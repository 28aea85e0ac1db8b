/*
 * Checks conversion between Euler angles and rotations, and how a child's local and world poses
 * follow from its parent. No frame is stepped: poses are read straight after they are set, so they
 * must be current without an update pass. The second test uses one child throughout, and its later
 * checks depend on the pose left by the earlier ones.
 */
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

#include <cmath>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Compares each component with a tolerance, since going through quaternions and parent transforms
// leaves rounding errors.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

using TransformTest = EngineTest;

TEST_F(TransformTest, EulerAnglesRoundTripInZeroTo360) {
  const Vector3 cases[] = {{0, 0, 0},      {30, 45, 60}, {350, 10, 0},    {0, 270, 0},
                           {10, 200, 300}, {90, 0, 0},   {-10, -20, -30}, {0, -0.f, 0}};
  // The angles need not come back as they went in: (-10, -20, -30) can return as (350, 340, 330).
  // So the range is checked on the angles and the equality on the rotations they produce.
  for (const Vector3& e : cases) {
    const Vector3 back = math::EulerAngles(math::Euler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.f);
      // Negative zero compares equal to zero and would pass the check above.
      EXPECT_FALSE(std::signbit(back[i])) << "no negative zero";
      EXPECT_LT(back[i], 360.f);
    }
    const Quaternion a = math::Euler(e), b = math::Euler(back);
    // A quaternion and its negation are the same rotation, so the dot product may be near 1 or -1.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
  // A world rotation set under a turned parent reads back as set, in 0..360.
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c");
  parent->transform().SetEulerAngles({0, 90, 0});
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetEulerAngles({0, -45, 0});
  // -45 reads back as 315. The local yaw is the world yaw less the parent's: -45 - 90 = -135,
  // which is 225.
  ExpectNear(child->transform().eulerAngles(), {0, 315, 0}, 1e-3f);
  ExpectNear(child->transform().localEulerAngles(), {0, 225, 0}, 1e-3f);
  // Yaw turns forward toward right.
  ExpectNear(math::Euler(0, 90, 0) * math::kForward, {1, 0, 0});
}

TEST_F(TransformTest, WorldPoseThroughParentsAndReparenting) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw of 90 to (2, 0, 0) and moved by
  // (10, 0, 0), giving (12, 0, 0).
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().forward(), {1, 0, 0});

  // Keeping world placement on re-parent.
  child->transform().SetParent(nullptr, true);
  ExpectNear(child->transform().position(), {12, 0, 0});
  // Without a parent, the child's own scale has to take over the factor of 2 to keep its size in
  // the world.
  ExpectNear(child->transform().localScale(), {2, 2, 2});
  child->transform().SetParent(&parent->transform(), true);
  ExpectNear(child->transform().localPosition(), {0, 0, 1});

  // Not keeping it: the local pose stays, the world pose moves with the parent.
  GameObject* other = GameObject::Create("o");
  other->transform().SetPosition({0, 5, 0});
  child->transform().SetParent(&other->transform(), false);
  // The kept local (0, 0, 1) plus the new parent's (0, 5, 0); the old world position of (12, 0, 0)
  // is given up.
  ExpectNear(child->transform().position(), {0, 5, 1});
  const uint64_t v = child->transform().changeVersion();
  other->transform().SetPosition({0, 6, 0});
  EXPECT_GT(child->transform().changeVersion(), v) << "moving a parent moves the child";

  // A cycle is refused.
  other->transform().SetParent(&child->transform());
  // child already hangs below other, so the call must leave other as a root.
  EXPECT_EQ(other->transform().parent(), nullptr);
}

}  // namespace
