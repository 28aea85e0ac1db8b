/*
 * Checks three transform animators by loading a small JSON scene, running game time forward in
 * quarter-second frames and comparing the pose with one worked out by hand. The rotation tests
 * share a scene builder and write the curve in as text, while the others spell out their scene
 * inline. A test loads first and looks up its component afterwards, because the component comes
 * from the loaded scene. Besides the motion itself, the tests cover what time scale, disabling,
 * enabling again and destruction do to a running action.
 */
#include "effects/EffectsFixture.h"
#include "effects/RotateAnimation.h"
#include "effects/SimpleRotator.h"
#include "effects/SineMoveAnimation.h"
#include "platform/math/Math.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"
#include "platform/timers/Timers.h"

#include <string>

using engine::Vector3;
using testing_support::EffectsTest;

namespace {

float ZAngle(const engine::Transform& t) {
  return t.localEulerAngles().z;
}

// `curve` is pasted in unquoted, so it must be a complete JSON object. The swing is fixed at 80
// degrees, from 10 to 90, and the expected angles below rely on that.
std::string Swinger(float speed, float offset, const std::string& curve) {
  return R"({ "id": "s", "name": "Swinger", "components": [ { "type": "RotateAnimation", "speed": )" +
         std::to_string(speed) + R"(, "offset": )" + std::to_string(offset) +
         R"(, "from": [0, 0, 10], "to": [0, 0, 90], "ease": )" + curve + " } ] }";
}

// Both tangents equal the slope between the keys, so the curve is a straight line and its value
// equals its time.
constexpr const char* kLinear =
    R"({ "keys": [ { "time": 0, "value": 0, "outTangent": 1 }, { "time": 1, "value": 1, "inTangent": 1 } ] })";
// Overshoots to 2 at the end: the pose is held at `to`.
constexpr const char* kSteep =
    R"({ "keys": [ { "time": 0, "value": 0, "outTangent": 2 }, { "time": 1, "value": 2, "inTangent": 2 } ] })";

TEST_F(EffectsTest, RotateAnimationFollowsTheCurveAndRestartsEachCycle) {
  struct Case {
    float speed, offset;
    const char* curve;
    double time;
    float expectedZ;
  };
  // The expected angle is 10 + 80 * the curve at the fraction of speed * time. At 3.0 s and speed
  // 0.5 that is 1.5, fraction 0.5, so 50; at speed 1 an offset of 0.25 turns 1.0 s into 1.25, so
  // 30.
  const Case cases[] = {
      {0.5f, 0.f, kLinear, 1.75, 10 + 80 * 0.875f},  // just before an even second: near `to`
      {0.5f, 0.f, kLinear, 2.0, 10},                 // the even second: back at `from`
      {0.5f, 0.f, kLinear, 3.0, 50},
      {0.5f, 0.f, kLinear, 3.75, 10 + 80 * 0.875f},
      {0.5f, 0.f, kLinear, 4.0, 10},
      {1.f, 0.25f, kLinear, 1.0, 30},  // the offset desynchronises copies
      {1.f, 0.f, kSteep, 0.75, 90},    // curve values above 1 hold at `to`
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + " offset " + std::to_string(c.offset) +
                 " at " + std::to_string(c.time));
    // Expected angles depend on the absolute clock, so each case drops the engine the last one
    // used and sets up a new one starting at zero.
    engine.reset();
    SetUp();
    Load(Swinger(c.speed, c.offset, c.curve));
    Run(c.time);
    // The even-second cases sit on the jump from 90 back to 10, where a clock only slightly early
    // would give the wrong side.
    ASSERT_DOUBLE_EQ(engine::Time::timeAsDouble(), c.time);
    // DeltaAngle compares around the circle, so angles on either side of a full turn still count
    // as close.
    EXPECT_NEAR(engine::math::DeltaAngle(ZAngle(Find<RotateAnimation>().transform()), c.expectedZ),
                0, 1e-3);
  }
}

TEST_F(EffectsTest, RotateAnimationRunsOnGameTimeOnlyWhileEnabled) {
  Load(Swinger(0.5f, 0.f, kLinear));
  Run(1);
  auto& swing = Find<RotateAnimation>();
  EXPECT_NEAR(ZAngle(swing.transform()), 50, 1e-3);

  engine::Time::SetTimeScale(0.f);  // game time stands still, so does the pose
  Run(1);
  EXPECT_NEAR(ZAngle(swing.transform()), 50, 1e-3);
  engine::Time::SetTimeScale(1.f);

  swing.gameObject().SetActive(false);
  // A frame runs before the updater is checked, giving the action a pass in which to end.
  Run(kStep);
  EXPECT_FALSE(swing.updater.IsActive());
  // Zero lies outside the 10 to 90 swing, so a single further write by the animation would show.
  swing.transform().SetLocalEulerAngles({0, 0, 0});
  Run(0.5);
  EXPECT_NEAR(ZAngle(swing.transform()), 0, 1e-3);

  swing.gameObject().SetActive(true);  // subscribed anew on every enable
  swing.gameObject().SetActive(false);
  swing.gameObject().SetActive(true);
  Run(kStep);
  EXPECT_TRUE(swing.updater.IsActive());
  EXPECT_EQ(engine::timers::ActiveCount(), 1);
  // The pose follows the whole game clock, not the time since enabling. The frozen second added
  // nothing, so the clock reads 2.0 here, t is 1.0 and the angle is back at 10.
  const double t = engine::Time::timeAsDouble() * 0.5;
  EXPECT_NEAR(ZAngle(swing.transform()), 10 + 80 * (t - static_cast<int>(t)), 1e-3);

  engine::Destroy(&swing.gameObject());
  Run(2 * kStep);  // destroyed at the end of the first frame, its action ends at the next pass
  EXPECT_EQ(engine::timers::ActiveCount(), 0);
}

TEST_F(EffectsTest, SineMoveAnimationIsAtTheEndsOnWholeSecondsAndStopsForGoodWhenDisabled) {
  Load(R"({ "id": "m", "name": "Mover", "components": [ { "type": "SineMoveAnimation", "speed": 1,
             "startPos": [0, 1, 0], "endPos": [4, 1, 0], "ease": )" +
       std::string(kLinear) + " } ] }");
  auto& move = Find<SineMoveAnimation>();
  // Out takes one second and back another, so 2.75 s is three quarters of the way out again: 4 *
  // 0.75 = 3.
  const struct {
    double time;
    float x;
  } expected[] = {{0.5, 2}, {1, 4}, {1.5, 2}, {2, 0}, {2.75, 3}, {3, 4}, {4, 0}};
  for (const auto& e : expected) {
    // Table times are absolute, so they must ascend in multiples of kStep and only the difference
    // is run.
    Run(e.time - engine::Time::timeAsDouble());
    SCOPED_TRACE(e.time);
    EXPECT_NEAR(move.transform().localPosition().x, e.x, 1e-4);
    EXPECT_NEAR(move.transform().localPosition().y, 1, 1e-6);
  }

  // Disabled, the action ends; it is not subscribed again on a later enable.
  move.gameObject().SetActive(false);
  Run(kStep);
  move.gameObject().SetActive(true);
  Run(0.5);
  EXPECT_FALSE(move.updater.IsActive());
  // Had the action gone on, the clock at 4.75 s would put x at 3.
  EXPECT_NEAR(move.transform().localPosition().x, 0, 1e-4);
}

TEST_F(EffectsTest, SimpleRotatorTurnsAboutItsOwnAxesByGameTime) {
  Load(R"({ "id": "r", "name": "Rotor", "transform": { "euler": [0, 90, 0] },
            "components": [ { "type": "SimpleRotator", "rotationSpeed": [0, 0, 40] } ] })");
  auto& rotor = Find<SimpleRotator>();
  const engine::Quaternion start = rotor.transform().localRotation();
  Run(1);
  engine::Time::SetTimeScale(0.5f);
  Run(1);  // half speed: 20 more degrees
  // 40 degrees at full speed plus 20 at half speed. Multiplying on the right turns about the
  // rotor's own z axis; the other order would use the parent's, which differs because the rotor
  // starts turned by 90 about y.
  const engine::Quaternion expected = start * engine::math::Euler(0, 0, 60);
  const engine::Quaternion got = rotor.transform().localRotation();
  // The dot product of two unit quaternions is 1 or -1 when they are the same rotation, hence the
  // absolute value.
  EXPECT_NEAR(
      std::abs(got.w * expected.w + got.x * expected.x + got.y * expected.y + got.z * expected.z),
      1, 1e-5);
}

}  // namespace
