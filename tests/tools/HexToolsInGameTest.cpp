// The hex tools' model against the real game: a generated or shipped board (in kit form) is booted
// headless and every tile is tapped home with the solver's taps at its screen point; after each
// settle the trucks pulse exactly where the model says, and the last settle wins the level at
// once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/hex/GridContainer.h"
#include "gameplay/hex/HexFixture.h"
#include "gameplay/hex/HexaSuffler.h"
#include "hex/HexGenerator.h"
#include "hex/HexLevelReader.h"
#include "hex/HexSolver.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace hex_testing {
namespace {

constexpr float kPulsing = 1.01f;  // a truck scaled past this is pulsing

struct InGameCase {
  uint64_t seed;
  int tiles;
  bool generatorStart;  // start where the generator shuffled, instead of the game's own shuffle
};
void PrintTo(const InGameCase& c, std::ostream* os) {
  *os << c.tiles << " tiles, seed " << c.seed
      << (c.generatorStart ? ", the generator's start" : ", the game's shuffle");
}

class HexBoardInGame : public HexTest {
 protected:
  // The live tile objects in the model's order, found by name below the board.
  std::vector<engine::Transform*> LiveTiles(const hextools::HexBoard& model) {
    auto* board = engine::FindObjectOfType<HexaSuffler>();
    EXPECT_NE(board, nullptr);
    std::vector<engine::Transform*> live;
    if (!board) return live;
    for (const hextools::BoardTile& tile : model.tiles())
      for (int i = 0; i < board->transform().childCount(); ++i)
        if (board->transform().GetChild(i)->gameObject().name() == tile.name)
          live.push_back(board->transform().GetChild(i));
    EXPECT_EQ(live.size(), model.size());
    return live;
  }

  static int LiveTurn(const engine::Transform& tile) {
    return hextools::StepsOf(tile.localEulerAngles().y, 0.1).value_or(-1);
  }

  static bool Pulsing(const engine::Transform& tile) {
    engine::GameObject* truck = tile.gameObject().GetComponent<GridContainer>()->activetruck.get();
    return truck && truck->transform().localScale().x > kPulsing;
  }

  // Taps every tile of the booted board home with the solver's taps, from where the game's
  // shuffle left it or (generatorStart) from the model's own start.
  void TapHome(hextools::HexBoard model, bool generatorStart) {
    const std::vector<engine::Transform*> live = LiveTiles(model);
    ASSERT_EQ(live.size(), model.size());

    hextools::Turns turns;
    for (size_t i = 0; i < live.size(); ++i) {
      if (generatorStart) {
        // The game's shuffle turns by 120 or 240 degrees only; the generator's start has every
        // number of taps from one to five.
        live[i]->SetLocalEulerAngles({0, static_cast<float>(model.tiles()[i].turn * 60), 0});
        turns.push_back(model.tiles()[i].turn);
      } else {
        turns.push_back(LiveTurn(*live[i]));
        EXPECT_TRUE(turns.back() == 2 || turns.back() == 4) << model.tiles()[i].id;
      }
    }
    const hextools::TapPlan plan = hextools::TapsHome(model, turns);
    ASSERT_GT(plan.total, 0);
    log.events.clear();

    int taps = 0, pulses = 0, stills = 0;
    for (size_t i = 0; i < live.size(); ++i) {
      for (int t = 0; t < plan.taps[i]; ++t) {
        SCOPED_TRACE(model.tiles()[i].id + " tap " + std::to_string(t + 1));
        EXPECT_EQ(log.Count("LevelSuccess"), 0);  // not solved before the last settle
        const int settled = log.Count("CheckWays");
        TapWorld(live[i]->position());
        ASSERT_TRUE(StepUntil([&] { return log.Count("CheckWays") > settled; }, 120));
        hextools::Tap(turns, i);
        ++taps;
        ASSERT_EQ(LiveTurn(*live[i]), turns[i]);
        Step(6);  // the pulses have begun
        for (size_t k = 0; k < live.size(); ++k) {
          if (!model.tiles()[k].truck) continue;
          const bool predicted = model.Pulses(k, turns);
          EXPECT_EQ(Pulsing(*live[k]), predicted) << model.tiles()[k].truck->id;
          ++(predicted ? pulses : stills);
        }
      }
    }
    EXPECT_GT(pulses, 0);  // both predictions were put to the test
    EXPECT_GT(stills, 0);
    EXPECT_EQ(taps, plan.total);
    EXPECT_TRUE(model.IsHome(turns));
    for (engine::Transform* tile : live) EXPECT_LT(HexaSuffler::AngleFromHome(*tile), 0.01f);
    // The last settle judges the board and wins it in the same call: nothing comes between.
    ASSERT_EQ(log.Count("LevelSuccess"), 1);
    ASSERT_GE(log.events.size(), 4u);
    std::vector<std::string> last(log.events.end() - 3, log.events.end());
    std::sort(last.begin(), last.end());
    EXPECT_EQ(*(log.events.end() - 4), "CheckWays");
    EXPECT_EQ(last, (std::vector<std::string>{"CheckWin", "Colorize", "LevelSuccess"}));
  }
};

class HexToolsInGame : public HexBoardInGame, public ::testing::WithParamInterface<InGameCase> {};

TEST_P(HexToolsInGame, EveryTileComesHomeWithTheSolversTapsAndTrucksPulseAsPredicted) {
  hextools::HexGeneratorOptions options;
  options.seed = GetParam().seed;
  options.tiles = GetParam().tiles;
  const hextools::GeneratedHexLevel level = hextools::GenerateHexLevel(options);
  Asset("levels/test/hex.prefab", level.json);
  PlayTemplate("levels/test/hex.prefab");
  TapHome(level.board, GetParam().generatorStart);
}

INSTANTIATE_TEST_SUITE_P(Boards, HexToolsInGame,
                         ::testing::Values(InGameCase{4, 12, true}, InGameCase{9, 24, false},
                                           InGameCase{13, 40, true}),
                         [](const auto& info) {
                           return "Tiles" + std::to_string(info.param.tiles) +
                                  (info.param.generatorStart ? "FromTheGeneratorsStart"
                                                             : "FromTheGamesShuffle");
                         });

// The shipped levels in their kit form, from the game's own shuffle: the gentle first board, one
// from the middle of the curve and the largest.
class ShippedHexLevelInGame : public HexBoardInGame,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedHexLevelInGame, ComesHomeWithTheSolversTapsAndWinsAtTheLastSettle) {
  const std::string asset = GetParam();
  const hextools::HexBoard model =
      hextools::LoadHexLevel(std::string(VELTRANE_ASSETS_DIR) + "/" + asset);
  PlayTemplate(asset);
  TapHome(model, false);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedHexLevelInGame,
                         ::testing::Values("levels/hex/001.prefab", "levels/hex/020.prefab",
                                           "levels/hex/040.prefab"),
                         [](const auto& info) {
                           const std::string path = info.param;
                           return "Hex" + path.substr(path.size() - 10, 3);
                         });

}  // namespace
}  // namespace hex_testing
