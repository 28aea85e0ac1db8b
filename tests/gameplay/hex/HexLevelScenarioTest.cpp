// Plays the shipped hex-tile levels through the front door: boot, let the catalogue put the level
// in place, tap every tile home at its screen point, and see the level won and the counter move.
#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "core/events/EventRunner.h"
#include "gameplay/hex/HexFixture.h"
#include "gameplay/hex/HexaSuffler.h"
#include "gameplay/hex/HexaTile.h"
#include "gameplay/hex/TileDetector.h"
#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/MenuManager.h"
#include "ui/ResultPanels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace hex_testing {
namespace {

using Veltrane::Managers::Events::EventArgs;
using Veltrane::Managers::Events::EventHandler;

// The frames of the win and of every earning, with the amounts earned.
struct PayLog {
  engine::Engine* engine = nullptr;
  int64_t wonAt = -1;
  std::vector<std::pair<int64_t, int>> earned;
  void OnSuccess(EventArgs*) { wonAt = engine->time().frameCount; }
  void OnEarned(EventArgs* args) {
    earned.push_back({engine->time().frameCount,
                      static_cast<Veltrane::Managers::Events::CurrencyArgs*>(args)->changeAmount});
  }
};

class HexLevelScenarioTest : public HexTest {
 protected:
  // The hex catalogue stands in for the shipped one, so the boot plays hex levels.
  void UseHexCatalogue() {
    Asset("data/LevelManager.asset",
          testing_support::ReadFile(std::filesystem::path(VELTRANE_ASSETS_DIR) /
                                    "data/HexLevelManager.asset"));
  }
  // Taps each tile of the live board until it is home; returns the taps made.
  int SolveByTapping() {
    auto* board = engine::FindObjectOfType<HexaSuffler>();
    EXPECT_NE(board, nullptr);
    if (!board) return 0;
    int taps = 0;
    engine::Transform& root = board->transform();
    for (int i = 0; i < root.childCount(); ++i) {
      engine::Transform& tile = *root.GetChild(i);
      const float yaw = std::round(std::fmod(tile.localEulerAngles().y + 360.f, 360.f));
      const int needed = (static_cast<int>(360.f - yaw) % 360) / 60;
      for (int t = 0; t < needed; ++t) {
        TapWorld(tile.position());
        ++taps;
        StepSeconds(kSequenceSeconds + 0.1f);
      }
    }
    return taps;
  }
};

TEST_F(HexLevelScenarioTest, EveryShippedBoardIsSolvedByTappingItsTilesHome) {
  UseHexCatalogue();
  BootGame(false);
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    if (level > 0) {
      PressNextButton();
      ASSERT_TRUE(WaitForLevel());
      StepSeconds(1.f);  // the iris opens and the win panel is put away
    }
    ASSERT_NE(TileDetector::Instance(), nullptr);
    ASSERT_NE(engine::Camera::main(), nullptr);
    log.events.clear();
    const int taps = SolveByTapping();
    EXPECT_GT(taps, 0);  // a board never starts solved
    EXPECT_EQ(log.Count("Blackout"), taps);
    EXPECT_EQ(log.Count("CheckWays"), taps);
    EXPECT_EQ(log.Count("LevelSuccess"), 1);
    EXPECT_EQ(prefs().GetInt("Level", 0), level + 1);
  }
}

// The win pays through the drop effect: a coin pops up over the board, jumps and rests, and the
// amount is earned when its "+" text has popped, not at the win; with a remote reward, that one.
// The win panel shows it once more without paying it twice.
TEST_F(HexLevelScenarioTest, AWonBoardPaysItsRewardWhenTheDropEffectHasPopped) {
  struct Case {
    const char* remoteConfig;
    int reward;
  };
  for (const Case& c : {Case{nullptr, 100}, Case{R"({ "HexReward": 150 })", 150}}) {
    SCOPED_TRACE(c.reward);
    if (c.remoteConfig)
      std::ofstream(data.path() / engine::PublisherSdk::kRemoteConfigFile) << c.remoteConfig;
    UseHexCatalogue();
    BootGame(false);
    PayLog pay;
    pay.engine = engine.get();
    auto* root = Veltrane::Managers::MainManager::Instance();
    root->EventManager()->Register(EventTypes::LevelSuccess,
                                   EventHandler::Bind<&PayLog::OnSuccess>(&pay), false);
    root->EventManager()->Register(EventTypes::CurrencyEarned,
                                   EventHandler::Bind<&PayLog::OnEarned>(&pay), false);
    const int before = root->CurrencyManager()->At(0).currencyAmount;
    SolveByTapping();
    StepSeconds(2.f);
    ASSERT_GE(pay.wonAt, 0);
    ASSERT_EQ(pay.earned.size(), 1u);
    EXPECT_EQ(pay.earned[0].second, c.reward);
    // jump 0.35 s, rest 0.1 s, pop 0.5 s after the win
    EXPECT_NEAR(static_cast<double>(pay.earned[0].first - pay.wonAt), 57.0, 2.0);
    // The win panel counts the same reward up, with the tick in the stars' place, and pays
    // nothing more: the coins stay at the one drop's amount.
    auto& win =
        *static_cast<Veltrane::Managers::Menu::WinPanel*>(root->MenuManager()->SuccessPanel());
    ASSERT_TRUE(StepUntil([&] { return win.canvasGroup->alpha() >= 1.f; }));
    StepSeconds(1.5f);
    EXPECT_EQ(win.reward(), c.reward);
    EXPECT_FALSE(win.hasStars());
    EXPECT_TRUE(win.rewardGroup->activeSelf());
    EXPECT_TRUE(win.completedGroup->activeSelf());
    EXPECT_FALSE(win.starsGroup->activeSelf());
    EXPECT_EQ(win.rewardGroup->GetComponentInChildren<engine::Text>()->text(),
              "+" + std::to_string(c.reward));
    EXPECT_EQ(pay.earned.size(), 1u);
    EXPECT_EQ(root->CurrencyManager()->At(0).currencyAmount, before + c.reward);
    EXPECT_EQ(prefs().GetInt("Currency0"), before + c.reward);
    engine.reset();
    watcher = {};
    log.events.clear();
  }
}

}  // namespace
}  // namespace hex_testing
