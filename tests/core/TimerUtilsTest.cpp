/*
 * Tests one-shot and repeating timers driven by engine steps, ended either by disposing of their
 * handle or by destroying the object they are bound to.
 */
#include "core/utility/TimerUtils.h"
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

using Veltrane::Utility::TimerUtils;

namespace {

using TimerUtilsTest = testing_support::EngineTest;

TEST_F(TimerUtilsTest, OneShotAndRepeatingTimersUntilDisposed) {
  int once = 0, every = 0;
  TimerUtils::Delay(0.25f, [&] { ++once; });
  const auto repeating = TimerUtils::Interval(0.25f, [&] { ++every; });
  // 0.125 is exact in binary, so the steps add up to 0.25 without a rounding error that could
  // delay a tick by a frame.
  Step(1, 0.125);
  EXPECT_EQ(once + every, 0);
  Step(7, 0.125);  // one second in all
  EXPECT_EQ(once, 1);
  EXPECT_EQ(every, 4);
  repeating.Dispose();
  EXPECT_FALSE(repeating.IsActive());
  Step(8, 0.125);
  EXPECT_EQ(every, 4);
}

TEST_F(TimerUtilsTest, ATimerBoundToAnObjectEndsWithIt) {
  engine::GameObject* effect = engine::GameObject::Create("effect");
  int ticks = 0, late = 0;
  TimerUtils::Interval(
      0.25f, [&] { ++ticks; }, effect);
  TimerUtils::Delay(
      1.f, [&] { ++late; }, effect);
  Step(2, 0.125);
  EXPECT_EQ(ticks, 1);
  engine::Destroy(effect);
  // Two more seconds, well past the 1 s delay.
  Step(16, 0.125);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(late, 0);
}

}  // namespace
