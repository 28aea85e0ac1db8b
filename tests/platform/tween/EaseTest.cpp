/*
 * Checks the easing curves as pure functions of progress, without starting a tween or an engine. A
 * table drives one loop over the plain curves, `EaseCurve` values cover the tunable ones, and the
 * last test changes the shared default and puts it back.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct EaseCase {
  Ease ease;
  // An Out value is one minus its In value (InBack -0.0876975, OutBack 1.0876975), and back and
  // elastic leave 0..1.
  float atHalf;
};

// Values at the midpoint, worked out by hand from each curve's formula.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
  // Ties the row count to the enum while InOutBounce stays its last entry: a curve added before it
  // without a row fails the build.
  static_assert(std::size(kCases) == static_cast<size_t>(Ease::InOutBounce) + 1);
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The ends are compared exactly, with no tolerance, unlike the rounded midpoints.
    EXPECT_EQ(Evaluate(c.ease, 0.f), 0.f);
    EXPECT_EQ(Evaluate(c.ease, 1.f), 1.f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    // Outside the run the curve holds its ends; NaN reads as the start.
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.f);
    EXPECT_EQ(Evaluate(c.ease, 2.f), 1.f);
    EXPECT_EQ(Evaluate(c.ease, std::nanf("")), 0.f);
  }
}

TEST(EaseTest, BackOvershootAndElasticPeriodAreParameters) {
  // out-back with overshoot 5: 1 + 6 * (-1/8) + 5 * (1/4) = 1.5 at the midpoint.
  EXPECT_NEAR(Evaluate(EaseCurve{Ease::OutBack, 5.f, 0.f}, 0.5f), 1.5f, 1e-6f);
  EXPECT_NEAR(Evaluate(EaseCurve{Ease::InBack, 0.f, 0.f}, 0.5f), 0.125f, 1e-6f);  // plain cubic
  EXPECT_NE(Evaluate(EaseCurve{Ease::OutElastic, 1.f, 0.6f}, 0.3f),
            Evaluate(EaseCurve{Ease::OutElastic, 1.f, 0.f}, 0.3f));
  // A changed period must still end on exactly 1.
  EXPECT_EQ(Evaluate(EaseCurve{Ease::OutElastic, 1.f, 0.6f}, 1.f), 1.f);
}

TEST(EaseTest, ProjectDefaultIsOutQuadAndCanBeChanged) {
  EXPECT_EQ(tween::DefaultEase(), Ease::OutQuad);
  tween::SetDefaultEase(Ease::Linear);
  EXPECT_EQ(tween::DefaultEase(), Ease::Linear);
  // The default outlives this test, so later ones in the same process would otherwise ease
  // linearly.
  tween::SetDefaultEase(Ease::OutQuad);
}

}  // namespace
