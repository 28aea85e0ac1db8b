/*
 * Checks on a hand-stepped engine when a delayed action runs, how cancelling by id behaves and
 * what keeps an action from running. Most tests count calls in a local captured by reference, so
 * they step past the due time before that local goes out of scope.
 */
#include "core/utility/Delayer.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

#include <algorithm>

using Veltrane::Utility::Delayer;

namespace {

using DelayerTest = testing_support::EngineTest;

bool IsCancelled(int32_t id) {
  const auto& list = Delayer::cancelledDelays();
  return std::find(list.begin(), list.end(), id) != list.end();
}

TEST_F(DelayerTest, AZeroDelayRunsBeforeItsIdIsReturned) {
  int calls = 0;
  Delayer::Delay(0.f, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  Delayer::Delay(-1.f, [&] { ++calls; });
  EXPECT_EQ(calls, 2);
  Delayer::Delay(0.f, nullptr);  // an unset action calls nothing
}

TEST_F(DelayerTest, RunsInTheFirstFrameThatReachesItsTime) {
  int calls = 0;
  Delayer::Delay(0.5f, [&] { ++calls; });
  // Three steps reach 0.375 s and the fourth exactly 0.5 s. Eighths are exact in binary, so no
  // rounding blurs the moment it comes due.
  Step(3, 0.125);
  EXPECT_EQ(calls, 0);
  Step(1, 0.125);
  EXPECT_EQ(calls, 1);
  Step(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayerTest, ACancelledDelayNeverRunsAndLeavesTheListWhenItsTimeComes) {
  int calls = 0;
  const int32_t id = Delayer::Delay(1.f, [&] { ++calls; });
  Step(30);
  Delayer::CancelDelay(id);
  Delayer::CancelDelay(id);  // once in the list
  EXPECT_TRUE(IsCancelled(id));
  Step(60);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(IsCancelled(id));
}

TEST_F(DelayerTest, CancellingAfterTheRunKeepsTheIdForGood) {
  int calls = 0;
  const int32_t id = Delayer::Delay(0.1f, [&] { ++calls; });
  Step(10);
  ASSERT_EQ(calls, 1);
  // An id leaves the list when its pending delay comes due. This delay has already run, so nothing
  // is left to take the id out.
  Delayer::CancelDelay(id);
  Step(10);
  EXPECT_TRUE(IsCancelled(id));
}

TEST_F(DelayerTest, StandsStillAtTimeScaleZero) {
  int calls = 0;
  Delayer::Delay(0.2f, [&] { ++calls; });
  engine::Time::SetTimeScale(0.f);
  Step(200, 0.05);  // ten real seconds
  EXPECT_EQ(calls, 0);
  engine::Time::SetTimeScale(1.f);
  // 15 frames are 0.25 s of game time, enough for the full 0.2 s delay, none of which passed while
  // time stood still.
  Step(15);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayerTest, AnActionBoundToADestroyedObjectIsSkipped) {
  engine::GameObject* car = engine::GameObject::Create("car");
  int calls = 0;
  Delayer::Delay(0.2f, car, [&] { ++calls; });
  Delayer::Delay(0.2f, car, [&] { ++calls; });
  engine::Destroy(car);
  Step(30);
  EXPECT_EQ(calls, 0);
}

TEST_F(DelayerTest, AFailingActionEndsOnlyItsOwnDelay) {
  int calls = 0;
  Delayer::Delay(0.1f, [] { throw std::runtime_error("action failed"); });
  // Due at the same time as the throwing action and queued after it, so it runs only if the
  // exception stays within the first delay.
  Delayer::Delay(0.1f, [&] { ++calls; });
  Step(10);
  EXPECT_EQ(calls, 1);
}

}  // namespace
