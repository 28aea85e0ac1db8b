/*
 * Wins or loses a level through EventRunner and reads back what the publisher SDK recorded.
 * Recording is switched on before Boot, so a notification sent during boot or level start would
 * show in the list too.
 */
#include "core/events/EventRunner.h"
#include "platform/sdk/PublisherSdk.h"
#include "support/GameFixture.h"

#include <optional>
#include <vector>

using engine::SdkNotification;
using testing_support::GameTest;
using Veltrane::Managers::Events::EventRunner;

namespace {

using SdkBridgeTest = GameTest;

// The bridge reports the counter as it was before the level flow advances it.
TEST_F(SdkBridgeTest, ReportsLevelResultsWithTheCounterBeforeTheIncrement) {
  struct Case {
    std::optional<int> stored;
    bool win;
    int64_t reported;
    int counterAfter;
  };
  // A win at 7 reports 7 and stores 8, and a loss reports 7 and leaves it. With nothing stored,
  // the level is reported as 0.
  const Case cases[] = {{7, true, 7, 8}, {7, false, 7, 7}, {std::nullopt, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored.value_or(-1)) + (c.win ? " win" : " loss"));
    // RecordSdk and Boot reuse a live engine, so it must go before the preferences and catalogue
    // are set up afresh.
    engine.reset();
    prefs().DeleteAll();
    TemplateCatalogue(3);
    if (c.stored) prefs().SetInt("Level", *c.stored);
    RecordSdk();
    Boot();
    ASSERT_TRUE(WaitForLevel());
    auto& sdk = engine->Get<engine::PublisherSdk>();
    EXPECT_TRUE(sdk.recorded().empty());  // LevelStart sends nothing
    if (c.win)
      EventRunner::LevelSuccess();
    else
      EventRunner::LevelFail();
    ASSERT_EQ(sdk.recorded().size(), 1u);
    const SdkNotification& sent = sdk.recorded()[0];
    EXPECT_EQ(sent.kind,
              c.win ? SdkNotification::Kind::LevelCompleted : SdkNotification::Kind::LevelFailed);
    EXPECT_EQ(sent.level, c.reported);
    EXPECT_EQ(sent.customText, "");
    EXPECT_EQ(prefs().GetInt("Level"), c.counterAfter);
    // Counts left from this case would let WaitForLevel return at once in the next.
    watcher = {};
  }
}

TEST_F(SdkBridgeTest, ASecondInitializeRegistersNothingMore) {
  TemplateCatalogue(3);
  RecordSdk();
  auto* root = Boot();
  root->SdkManager()->Initialize();
  // A handler registered twice would record this one win twice.
  EventRunner::LevelSuccess();
  EXPECT_EQ(engine->Get<engine::PublisherSdk>().recorded().size(), 1u);
}

}  // namespace
