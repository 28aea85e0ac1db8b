// The bot plays the real game headless through its input: shipped car and hex levels won in the
// solver's taps, a catalogue of both puzzles played in its order, and the fail panel left by
// Restart or by buying moves.
#include "bot/Bot.h"

#include "cars/CarLevelReader.h"
#include "cars/CarSolver.h"
#include "core/MainManager.h"
#include "gameplay/cars/CarLevelJson.h"
#include "gameplay/cars/IngameManager.h"
#include "gameplay/hex/HexTapCounter.h"
#include "gameplay/hex/HexaSuffler.h"
#include "hex/HexLevelReader.h"
#include "hex/HexSolver.h"
#include "levels/LevelList.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

using veltrane::bot::Bot;
using veltrane::bot::BotSummary;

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

  // A catalogue of the given shipped templates, played in order on the first pass and shuffled
  // after it from `loopStart`.
  void ShippedCatalogue(const std::vector<std::string>& levels, int loopStart = 0) {
    std::string entries;
    for (const std::string& level : levels)
      entries += (entries.empty() ? "" : ", ") + std::string("{\"asset\": \"") + level + "\"}";
    Asset("data/LevelManager.asset",
          R"({"type": "LevelManager", "levelType": "Prefab", "levelPrefabs": [)" + entries +
              R"(], "prefabLevelScene": {"scenePath": "scenes/LevelScene.scene"},
                 "managerScene": {"scenePath": "scenes/ManagerScene.scene"},
                 "isRandomAfterFinish": true, "loopStartIndex": )" +
              std::to_string(loopStart) + "}");
  }

  std::ostringstream printed;
};

// The solver's taps for each hex board the game puts in place, read off the live board (where the
// game's own shuffle left its tiles) in the first frame it is seen, before anything taps it.
struct LiveShuffles {
  std::vector<int> taps;  // per board seen, in order
  bool onBoard = false;

  void AfterFrame() {
    auto* board = engine::FindObjectOfType<HexaSuffler>();
    if (!board || onBoard) {
      onBoard = board != nullptr;
      return;
    }
    onBoard = true;
    std::string name = board->transform().root().gameObject().name();
    name = name.substr(0, name.find("(Clone)"));  // "Hex 020"
    const hextools::HexBoard model = hextools::LoadHexLevel(
        std::string(VELTRANE_ASSETS_DIR) + "/levels/hex/" + name.substr(4) + ".prefab");
    hextools::Turns turns;
    for (const hextools::BoardTile& tile : model.tiles())
      for (int i = 0; i < board->transform().childCount(); ++i)
        if (const engine::Transform* t = board->transform().GetChild(i);
            t->gameObject().name() == tile.name)
          turns.push_back(hextools::StepsOf(t->localEulerAngles().y, 0.1).value_or(-1));
    EXPECT_EQ(turns.size(), model.size()) << name;
    taps.push_back(turns.size() == model.size() ? hextools::TapsHome(model, turns).total : -1);
  }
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

// Three shipped hex boards (the gentle first, one from the middle of the curve and the largest) in
// a catalogue of their own: each won without a fault, its taps the solver's from the game's own
// shuffle, every tile brought home, and the HUD's counter at the same taps.
TEST_F(BotTest, WinsShippedHexLevelsInTheSolversTapsFromTheLiveShuffle) {
  const std::vector<std::string> levels = {"levels/hex/001.prefab", "levels/hex/020.prefab",
                                           "levels/hex/040.prefab"};
  ShippedCatalogue(levels);
  LiveShuffles shuffles;
  std::vector<int> counted;  // the board's tap counter when the level is won
  const BotSummary summary = RunBot(3, [&] {
    shuffles.AfterFrame();
    const auto* counter = engine::FindObjectOfType<HexTapCounter>();
    if (counter && counted.size() < shuffles.taps.size()) counted.push_back(0);
    if (counter) counted.back() = counter->taps;
  });
  ASSERT_EQ(summary.levels.size(), 3u) << printed.str();
  ASSERT_EQ(shuffles.taps.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const auto& level = summary.levels[i];
    SCOPED_TRACE(levels[i]);
    const hextools::HexBoard model =
        hextools::LoadHexLevel(std::string(VELTRANE_ASSETS_DIR) + "/" + levels[i]);
    EXPECT_EQ(level.name, model.name());
    EXPECT_TRUE(level.won);
    EXPECT_GT(shuffles.taps[i], 0);
    EXPECT_EQ(level.taps, shuffles.taps[i]);
    EXPECT_EQ(level.par, shuffles.taps[i]);
    EXPECT_EQ(counted[i], shuffles.taps[i]);
    EXPECT_EQ(level.cleared, static_cast<int>(model.size()));
    EXPECT_TRUE(level.faults.empty());
    EXPECT_GT(level.gameSeconds, 0);
  }
  EXPECT_NE(printed.str().find("level 3/3 \"Hex 040\" (catalogue entry 2): won, " +
                               std::to_string(shuffles.taps[2]) + " taps, par " +
                               std::to_string(shuffles.taps[2])),
            std::string::npos)
      << printed.str();
}

// Car and hex levels in one catalogue, played by the bot through the real loop: the first pass in
// the catalogue's order, then the order renewed from the loop start, shuffled; the counter "Level"
// and the stored order "LevelList" are what the levels played say.
TEST_F(BotTest, PlaysAMixedCatalogueInOrderAndKeepsTheCounterAndTheStoredOrder) {
  const std::vector<std::string> levels = {"levels/cars/001.prefab", "levels/hex/001.prefab",
                                           "levels/cars/002.prefab", "levels/hex/002.prefab"};
  const std::vector<std::string> names = {"Cars 001", "Hex 001", "Cars 002", "Hex 002"};
  ShippedCatalogue(levels, /*loopStart=*/1);
  LiveShuffles shuffles;
  constexpr int kPlayed = 6;  // the first pass and two levels of the renewed order
  const BotSummary summary = RunBot(kPlayed, [&] { shuffles.AfterFrame(); });
  ASSERT_EQ(summary.levels.size(), static_cast<size_t>(kPlayed)) << printed.str();
  EXPECT_EQ(summary.won(), kPlayed);

  const auto stored = Veltrane::Managers::Scene::LevelList::FromJson(StoredOrder());
  ASSERT_TRUE(stored) << StoredOrder();
  std::vector<int32_t> renewed = stored->levels;
  std::sort(renewed.begin(), renewed.end());
  EXPECT_EQ(renewed, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(prefs().GetInt("Level", -1), kPlayed);

  size_t hex = 0;
  for (int i = 0; i < kPlayed; ++i) {
    const auto& level = summary.levels[static_cast<size_t>(i)];
    SCOPED_TRACE("level " + std::to_string(i + 1));
    // The first pass in order; then the renewed order, at the counter's place in it.
    const int entry = i < 4 ? i : stored->levels[static_cast<size_t>(i) % stored->levels.size()];
    EXPECT_EQ(level.entry, entry);
    EXPECT_EQ(level.name, names[static_cast<size_t>(entry)]);
    EXPECT_TRUE(level.won);
    EXPECT_TRUE(level.faults.empty());
    EXPECT_EQ(level.taps, level.par);
    if (level.name.rfind("Hex", 0) == 0) {
      ASSERT_LT(hex, shuffles.taps.size());
      EXPECT_EQ(level.taps, shuffles.taps[hex++]);
    }
  }
  EXPECT_EQ(hex, shuffles.taps.size());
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
  const std::string scene =
      WithBuyButton(testing_support::ReadFile(assets.path() / "scenes/ManagerScene.scene"));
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
