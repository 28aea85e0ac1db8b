/*
 * Checks timers::After, Every and EveryFrame in an engine stepped by hand, using the returned
 * Subscription to stop a timer or ask whether it still runs. Run advances time in quarter-second
 * frames, so due times fall on known frames. The tests cover game and unscaled time, skipped
 * ticks, owners that are destroyed or disabled, throwing actions and refused arguments.
 * ActiveCount confirms that ended or refused timers leave nothing behind.
 */
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/timers/Timers.h"
#include "support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

class TimerTest : public EngineTest {
 protected:
  // Four frames make a second, and adding 0.5 rounds to the nearest frame: 0.75 s gives 3.5, cut
  // to 3 frames.
  void Run(double seconds) { Step(static_cast<int>(seconds * 4 + 0.5), 0.25); }
};

class Counter : public Behaviour {
 public:
  int calls = 0;
};

TEST_F(TimerTest, OneShotFiresOnceWhenItsGameTimeHasPassed) {
  int calls = 0;
  Subscription once = timers::After(1.f, [&] { ++calls; });
  Run(0.75);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(once.IsActive());
  Run(0.25);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(once.IsActive());
  Run(1);
  EXPECT_EQ(calls, 1);

  int now = 0;
  // The returned subscription is dropped at once and the timer still fires, so letting go of the
  // handle does not cancel it.
  timers::After(0.f, [&] { ++now; });
  Step();
  EXPECT_EQ(now, 1);  // due at once: this frame's pass
}

TEST_F(TimerTest, GameTimeTimersFreezeAtTimeScaleZeroUnscaledOnesDoNot) {
  int game = 0, real = 0;
  timers::After(0.5f, [&] { ++game; });
  timers::Every(0.5f, [&] { ++real; }, {.unscaled = true});
  Time::SetTimeScale(0.f);
  Run(2);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 4);
  Time::SetTimeScale(1.f);
  // The 2 s at scale 0 did not count towards the delay, so the game timer needs its full 0.5 s
  // now.
  Run(0.5);
  EXPECT_EQ(game, 1);
}

TEST_F(TimerTest, RepeatingKeepsItsRhythmAndStopsWhenDisposed) {
  std::vector<int> frames;
  Subscription tick =
      timers::Every(0.5f, [&] { frames.push_back(static_cast<int>(Time::frameCount())); });
  Run(2);
  EXPECT_EQ(frames, (std::vector<int>{2, 4, 6, 8}));
  tick.Dispose();
  EXPECT_FALSE(tick.IsActive());
  Run(1);
  EXPECT_EQ(frames.size(), 4u);

  // Faster than the frames: once a frame, the missed ticks skipped.
  int fast = 0;
  timers::Every(0.1f, [&] { ++fast; });
  Run(1);
  // One second holds ten periods of 0.1 s but only four frames, so the action runs four times.
  EXPECT_EQ(fast, 4);
}

TEST_F(TimerTest, EveryFrameRunsFromThisFrameAndCanDisposeItself) {
  int calls = 0;
  // Declared before the timer is made, so the action can capture it by reference and dispose its
  // own subscription while running.
  Subscription self;
  self = timers::EveryFrame([&] {
    if (++calls == 3) self.Dispose();
  });
  Step(5);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(timers::ActiveCount(), 0);
}

TEST_F(TimerTest, TimersBoundToADestroyedObjectStop) {
  using Start = Subscription (*)(Counter*);
  const Start starts[] = {
      [](Counter* c) { return timers::After(0.5f, [c] { ++c->calls; }, {.owner = c}); },
      [](Counter* c) { return timers::Every(0.25f, [c] { ++c->calls; }, {.owner = c}); },
      [](Counter* c) {
        // Here the owner is the game object, while the other two starts pass the component;
        // destroying the object has to end all three.
        return timers::EveryFrame([c] { ++c->calls; }, {.owner = &c->gameObject()});
      },
  };
  for (Start start : starts) {
    auto* go = GameObject::Create("owner");
    auto* counter = go->AddComponent<Counter>();
    // The action writes into the owner: it must never run once the owner is gone.
    Subscription s = start(counter);
    DestroyImmediate(go);
    Run(1);
    EXPECT_FALSE(s.IsActive());
  }
  EXPECT_EQ(timers::ActiveCount(), 0);
}

TEST_F(TimerTest, UntilDisabledEndsWhenTheOwnerIsDisabledUntilDestroyedDoesNot) {
  auto* go = GameObject::Create("owner");
  auto* counter = go->AddComponent<Counter>();
  int kept = 0;
  Subscription ending =
      timers::EveryFrame([counter] { ++counter->calls; },
                         {.owner = counter, .lifetime = timers::Lifetime::UntilDisabled});
  Subscription lasting = timers::EveryFrame([&] { ++kept; }, {.owner = counter});
  Step(2);
  counter->SetEnabled(false);
  Step(2);
  counter->SetEnabled(true);
  Step(2);
  EXPECT_EQ(counter->calls, 2);  // not again after the enable: it has ended
  EXPECT_FALSE(ending.IsActive());
  // Two calls before the disable, two during it and two after: an owner alone, without
  // UntilDisabled, does not stop a timer when it is disabled.
  EXPECT_EQ(kept, 6);

  // A game object owner ends it when it goes inactive, also through a parent.
  auto* parent = GameObject::Create("parent");
  go->transform().SetParent(&parent->transform());
  int delayed = 0;
  Subscription rest = timers::After(0.5f, [&] { ++delayed; },
                                    {.owner = go, .lifetime = timers::Lifetime::UntilDisabled});
  // Only the parent is switched off, and the run that follows is longer than the 0.5 s delay, so a
  // timer still alive would have fired.
  parent->SetActive(false);
  Run(1);
  EXPECT_EQ(delayed, 0);
  EXPECT_FALSE(rest.IsActive());
  EXPECT_TRUE(lasting.IsActive());
}

TEST_F(TimerTest, FailingActionIsLoggedAndTheRepeatGoesOn) {
  log::Capture captured;
  int calls = 0;
  timers::Every(0.25f, [&] {
    ++calls;
    throw std::runtime_error("tick failed");
  });
  Run(1);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(captured.Count("tick failed"), 4u);
}

TEST_F(TimerTest, RefusesBadArguments) {
  auto* go = GameObject::Create("gone");
  DestroyImmediate(go);
  // Zero is accepted as a delay for After but refused as a repeat period.
  EXPECT_THROW(timers::Every(0.f, [] {}), std::invalid_argument);
  EXPECT_THROW(timers::Every(-1.f, [] {}), std::invalid_argument);
  // NaN compares false with everything, so a plain test for negative values would let it through.
  EXPECT_THROW(timers::After(std::nanf(""), [] {}), std::invalid_argument);
  EXPECT_THROW(timers::After(1.f, [] {}, {.owner = go}), std::invalid_argument);
  EXPECT_EQ(timers::ActiveCount(), 0);
}

// A plain TEST has no fixture, so no engine is started. An empty subscription must still answer
// and accept Dispose.
TEST(TimerWithoutEngineTest, SubscribingNeedsARunningEngine) {
  EXPECT_THROW(timers::After(1.f, [] {}), std::logic_error);
  Subscription none;
  EXPECT_FALSE(none.IsActive());
  none.Dispose();
}

}  // namespace
