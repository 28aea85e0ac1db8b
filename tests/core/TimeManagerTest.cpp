/*
 * Tests changes of the global time scale, eased over a duration or set at once, where the latest
 * call replaces a running ease. Small steps let a test read the scale part way and again after the
 * duration has passed.
 */
#include "core/utility/TimeManager.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace {

using TimeManagerTest = testing_support::EngineTest;

TEST_F(TimeManagerTest, EasesToAHaltInRealTime) {
  TimeManager::SetTime(0.f, 0.3f, engine::Ease::OutCirc);
  Step(9, 0.02);  // 0.18 s
  const float midway = engine::Time::timeScale();
  EXPECT_GT(midway, 0.f);
  EXPECT_LT(midway, 0.5f);  // out-circ falls fast at first
  // An ease running on scaled time would slow down with the scale it lowers and would not be
  // finished after 0.32 s.
  Step(7, 0.02);            // 0.32 s in all
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_FALSE(TimeManager::timeTween().IsActive());
}

TEST_F(TimeManagerTest, ANewEaseStartsWhereTheRunningOneStopped) {
  TimeManager::SetTime(0.f, 0.3f, engine::Ease::Linear);
  Step(5, 0.03);  // half way: about 0.5
  const float stopped = engine::Time::timeScale();
  TimeManager::SetTime(1.f, 0.3f, engine::Ease::Linear);
  Step(1, 0.03);
  EXPECT_GT(engine::Time::timeScale(), stopped);
  EXPECT_LT(engine::Time::timeScale(), stopped + 0.3f);  // no jump to either end
  Step(12, 0.03);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(TimeManagerTest, TheInstantFormStopsARunningEase) {
  TimeManager::SetTime(0.f, 0.3f, engine::Ease::OutCirc);
  Step(2, 0.02);
  TimeManager::SetTime(0.5f);
  // 0.6 s is twice the length of the first ease, so a surviving tween would have pulled the scale
  // to 0.
  Step(30, 0.02);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

}  // namespace
