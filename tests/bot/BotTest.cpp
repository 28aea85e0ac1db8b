// The bot plays the real game headless through its input: shipped levels won in the solver's
// taps, and the fail panel left by Restart or by buying moves.
#include "bot/Bot.h"

#include "cars/CarLevelReader.h"
#include "cars/CarSolver.h"
#include "core/MainManager.h"
#include "gameplay/cars/CarLevelJson.h"
#include "gameplay/cars/IngameManager.h"
#include "support/GameFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

namespace {

using veltrane::bot::Bot;
using veltrane::bot::BotSummary;

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class BotTest : public testing_support::GameTest {
 protected:
  // Boots the manager scene and lets the bot play `levels` levels; `eachFrame` runs after every
  // frame. Fails the test when the bot is not done within `maxFrames`.
  BotSummary RunBot(int levels, const std::function<void()>& eachFrame = {},
                    int maxFrames = 60 * 600) {
    if (!engine) StartEngine();
    engine->scenes().LoadSceneNow("ManagerScene");
    Bot bot(*engine, levels, &printed);
    for (int frame = 0; frame < maxFrames; ++frame) {
      Step();
      if (eachFrame) eachFrame();
      if (!bot.AfterFrame()) {
        EXPECT_EQ(bot.exitCode(), 0) << printed.str();
        return bot.summary();
      }
    }
    ADD_FAILURE() << "the bot was not done after " << maxFrames << " frames:\n" << printed.str();
    return bot.summary();
  }

  std::ostringstream printed;
};

// The last three car levels, the largest boards, in a catalogue of their own: each won without a
// fault, in as many taps as the solver's par, which is also the par the level stores.
TEST_F(BotTest, WinsShippedLevelsInTheSolversTaps) {
  Asset("data/LevelManager.asset",
        R"({"type": "LevelManager", "levelType": "Prefab",
            "levelPrefabs": [{"asset": "levels/cars/058.prefab"}, {"asset": "levels/cars/059.prefab"},
                             {"asset": "levels/cars/060.prefab"}],
            "prefabLevelScene": {"scenePath": "scenes/LevelScene.scene"},
            "managerScene": {"scenePath": "scenes/ManagerScene.scene"},
            "isRandomAfterFinish": true, "loopStartIndex": 0})");
  const BotSummary summary = RunBot(3);
  ASSERT_EQ(summary.levels.size(), 3u) << printed.str();
  for (size_t i = 0; i < 3; ++i) {
    const auto& level = summary.levels[i];
    SCOPED_TRACE(level.name);
    const std::string asset = "levels/cars/0" + std::to_string(58 + i) + ".prefab";
    const cartools::CarLevelModel model =
        cartools::LoadCarLevel(std::string(VELTRANE_ASSETS_DIR) + "/" + asset);
    const cartools::Solution solution = cartools::Solve(model);
    EXPECT_EQ(level.name, "Cars 0" + std::to_string(58 + i));
    EXPECT_TRUE(level.won);
    EXPECT_EQ(level.taps, static_cast<int>(solution.taps.size()));
    EXPECT_EQ(level.par, static_cast<int>(solution.taps.size()));
    EXPECT_EQ(level.cleared, static_cast<int>(model.cars.size()));
    EXPECT_TRUE(level.faults.empty());
    EXPECT_GT(level.gameSeconds, 0);
  }
  EXPECT_EQ(summary.won(), 3);
  EXPECT_NE(printed.str().find("level 3/3 \"Cars 060\" (catalogue entry 2): won, 30 taps, par 30"),
            std::string::npos)
      << printed.str();
  EXPECT_NE(printed.str().find("3 levels in "), std::string::npos);
}

// One move left at the first tap: it loses the level (the car still drives). With the coins for
// it the bot buys moves and plays on; without, it restarts the level and wins it from the start.
struct FailCase {
  const char* what;
  int coins;
  int restarts, movesBought, taps;
};
void PrintTo(const FailCase& c, std::ostream* os) {
  *os << c.what;
}

class BotAfterALoss : public BotTest, public ::testing::WithParamInterface<FailCase> {};

// The fail panel of the manager scene with a buy-moves button under its restart button.
std::string WithBuyButton(std::string scene) {
  const std::string before = "    {\"id\": \"restart-button\"";
  const size_t at = scene.find(before);
  if (at == std::string::npos) return scene;
  scene.insert(
      at,
      "    {\"id\": \"buy-moves\", \"name\": \"BuyMovesButton\", \"parent\": \"fail-panel\", "
      "\"components\": [{\"type\": \"RectTransform\", \"anchorMin\": [0.5, 0.5], \"anchorMax\": "
      "[0.5, 0.5], \"pivot\": [0.5, 0.5], \"anchoredPosition\": [0, -320], \"sizeDelta\": [240, "
      "80]}, {\"type\": \"Image\", \"sprite\": {\"asset\": \"sprites/Button.sprite\"}, "
      "\"imageType\": \"Sliced\"}, {\"type\": \"Button\", \"onClick\": {\"calls\": "
      "[{\"target\": {\"ref\": \"buy-moves\", \"component\": \"BonusMOVE\"}, \"method\": "
      "\"GetMove\"}]}}, {\"type\": \"BonusMOVE\", \"BuyButton\": {\"ref\": \"buy-moves\", "
      "\"component\": \"Button\"}}]},\n");
  return scene;
}

TEST_P(BotAfterALoss, LeavesTheFailPanelAndWins) {
  const std::string scene = WithBuyButton(Read(assets.path() / "scenes/ManagerScene.scene"));
  ASSERT_NE(scene.find("buy-moves"), std::string::npos);
  Asset("scenes/ManagerScene.scene", scene);
  cars_test::LevelSpec spec;
  spec.cars = {{0, 0, 0, 12}, {3, 0, 3, 12}};
  Asset("levels/test/cars.prefab", cars_test::CarLevel(spec));
  Asset("data/LevelManager.asset",
        "{ \"type\": \"LevelManager\", \"levelType\": \"Prefab\", \"levelPrefabs\": [ { "
        "\"asset\": \"levels/test/cars.prefab\" } ], \"prefabLevelScene\": { \"scenePath\": "
        "\"scenes/LevelScene.scene\" }, \"scenes\": [], \"useManagerSceneLightingSettings\": "
        "false, \"isRandomAfterFinish\": false, \"loopStartIndex\": 0 }");
  bool cut = false;
  const BotSummary summary = RunBot(1, [&] {
    auto* root = Veltrane::Managers::MainManager::Instance();
    IngameManager* moves = IngameManager::Instance();
    if (cut || !root || !root->booted() || !moves || moves->NumberOfMove < 2) return;
    root->CurrencyManager()->At(0).currencyAmount = GetParam().coins;
    moves->NumberOfMove = 1;
    cut = true;
  });
  ASSERT_EQ(summary.levels.size(), 1u) << printed.str();
  const auto& level = summary.levels[0];
  EXPECT_TRUE(level.won) << printed.str();
  EXPECT_EQ(level.restarts, GetParam().restarts);
  EXPECT_EQ(level.movesBought, GetParam().movesBought);
  EXPECT_EQ(level.taps, GetParam().taps);
  EXPECT_TRUE(level.faults.empty()) << printed.str();
}

INSTANTIATE_TEST_SUITE_P(Coins, BotAfterALoss,
                         ::testing::Values(FailCase{"Restarts", 0, 1, 0, 3},
                                           FailCase{"BuysMoves", 600, 0, 5, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
