/*
 * Checks the damped and linear motion helpers on plain numbers and vectors. SmoothDamp updates the
 * velocity passed to it, so a caller must hand the same variable to each step of one motion.
 */
#include "platform/math/Math.h"

#include <gtest/gtest.h>

namespace engine::math {
namespace {

TEST(MotionMath, SmoothDampSettlesWithoutOvershootForAnyFrameLength) {
  // The longest step, 0.5 s, exceeds the smooth time of 0.3 s, where a simple integrator could
  // overshoot.
  for (float dt : {1.f / 120.f, 1.f / 30.f, 0.5f}) {
    float value = 0.f, velocity = 0.f, highest = 0.f;
    for (float t = 0.f; t < 3.f; t += dt) {
      value = SmoothDamp(value, 10.f, velocity, 0.3f, dt);
      highest = std::max(highest, value);
    }
    EXPECT_NEAR(value, 10.f, 1e-2f) << "dt " << dt;
    EXPECT_LE(highest, 10.f) << "dt " << dt;
  }
}

TEST(MotionMath, SmoothDampIsNearlyThereAfterItsTimeAndRespectsMaxSpeed) {
  Vector3 pos(0), velocity(0);
  for (int i = 0; i < 60; ++i) pos = SmoothDamp(pos, Vector3(0, 0, 1), velocity, 0.25f, 1.f / 60.f);
  EXPECT_GT(pos.z, 0.95f);  // four smooth times later

  float value = 0.f, speed = 0.f;
  value = SmoothDamp(value, 100.f, speed, 0.1f, 0.1f, 5.f);
  EXPECT_LE(value, 5.f * 0.1f + 1e-4f);                    // at most maxSpeed * smoothTime per step
  // speed still holds what the call above left in it, and even so a step of zero length must
  // return the value unchanged.
  EXPECT_EQ(SmoothDamp(3.f, 7.f, speed, 0.1f, 0.f), 3.f);  // no time, no move
}

TEST(MotionMath, MoveTowardsAndInverseLerp) {
  EXPECT_FLOAT_EQ(MoveTowards(0.f, 1.f, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(MoveTowards(0.f, -1.f, 5.f), -1.f);
  // The distance is 5, so a step of 2.5 ends half way; the step of 9 below would pass the target
  // and stops on it.
  EXPECT_EQ(MoveTowards(Vector3(0), Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2.f, 0));
  EXPECT_EQ(MoveTowards(Vector3(0), Vector3(3, 4, 0), 9.f), Vector3(3, 4, 0));
  EXPECT_FLOAT_EQ(InverseLerp(2.f, 4.f, 3.f), 0.5f);
  // Unclamped this would be (9 - 2) / (4 - 2) = 3.5; the result is held to 1. The empty range
  // below gives 0 instead of dividing by zero.
  EXPECT_FLOAT_EQ(InverseLerp(2.f, 4.f, 9.f), 1.f);
  EXPECT_FLOAT_EQ(InverseLerp(2.f, 2.f, 2.f), 0.f);
}

}  // namespace
}  // namespace engine::math
