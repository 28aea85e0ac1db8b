/*
 * Tests the static calls through which the game raises its level events and spends currency, run
 * against a booted game. A level call raises its event first and plays its haptic impulse
 * afterwards, while spending checks the balance before it raises anything. Probes registered on
 * the root's event manager note what had happened by the time a raise reached them.
 */
#include "core/events/EventManager.h"
#include "core/events/EventRunner.h"
#include "core/utility/Haptics.h"
#include "support/GameFixture.h"

#include <vector>

using testing_support::GameTest;
using Veltrane::Managers::Events::EventArgs;
using Veltrane::Managers::Events::EventHandler;
using Veltrane::Managers::Events::EventRunner;
using Veltrane::Utility::Haptics;

namespace {

// Notes how many haptic impulses had been played when each raise reached it.
struct ImpulseProbe {
  // Must be set before the first raise, because OnRaise reads through it without a check.
  const engine::HapticsRecorder* recorder = nullptr;
  std::vector<size_t> seen;
  int spends = 0;
  void OnRaise(EventArgs*) { seen.push_back(recorder->impulses().size()); }
  void OnSpend(EventArgs*) { ++spends; }
};

using EventRunnerTest = GameTest;

TEST_F(EventRunnerTest, LevelStartCarriesTheStoredCounterOrZero) {
  TemplateCatalogue(3);
  auto* root = Boot();
  ASSERT_TRUE(WaitForLevel());
  // Written after the level has loaded, so the start raised during loading found no counter and
  // reported 0; the explicit start below reports 12.
  prefs().SetInt("Level", 12);
  EventRunner::LevelStart();
  EXPECT_EQ(watcher.startValues, (std::vector<int>{0, 12}));
  (void)root;
}

TEST_F(EventRunnerTest, TheImpulseFollowsEveryHandlerOfTheRaise) {
  TemplateCatalogue(3);
  auto* root = Boot();
  engine::HapticsRecorder recorder;
  ImpulseProbe probe;
  probe.recorder = &recorder;
  for (EventTypes type : {EventTypes::LevelSuccess, EventTypes::LevelFail, EventTypes::LevelStart})
    root->EventManager()->Register(type, EventHandler::Bind<&ImpulseProbe::OnRaise>(&probe), false);
  const struct {
    void (*raise)();
    Haptics::Impulse impulse;
  } cases[] = {{&EventRunner::LevelSuccess, Haptics::Impulse::Success},
               {&EventRunner::LevelFail, Haptics::Impulse::Failure},
               {&EventRunner::LevelStart, Haptics::Impulse::Medium}};
  for (const auto& c : cases) {
    const size_t before = recorder.impulses().size();
    c.raise();
    // The probe saw the old count, so the impulse had not been played yet. An impulse played
    // before the raise would give one more here.
    EXPECT_EQ(probe.seen.back(), before);
    ASSERT_EQ(recorder.impulses().size(), before + 1);
    EXPECT_EQ(recorder.impulses().back(), c.impulse);
  }
}

TEST_F(EventRunnerTest, SpendingRefusesWhatCannotBePaid) {
  // Stored before the boot, so that the currency manager comes up holding 500.
  prefs().SetInt("Currency0", 500);
  TemplateCatalogue(3);
  auto* root = Boot();
  ImpulseProbe probe;
  root->EventManager()->Register(EventTypes::CurrencySpent,
                                 EventHandler::Bind<&ImpulseProbe::OnSpend>(&probe), false);
  // One more than is held: the call returns false and the spend event is not raised.
  EXPECT_FALSE(EventRunner::SpendCurrency(0, 501, false));
  EXPECT_EQ(probe.spends, 0);
  EXPECT_TRUE(EventRunner::SpendCurrency(0, 500, false));  // exactly what is held
  EXPECT_EQ(probe.spends, 1);
  // The amount in memory and the stored one must both reach 0, or the coins would come back at the
  // next start.
  EXPECT_EQ(root->CurrencyManager()->currencies[0].currencyAmount, 0);
  EXPECT_EQ(prefs().GetInt("Currency0"), 0);
}

}  // namespace
