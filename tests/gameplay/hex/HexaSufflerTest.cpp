// The board's shuffle away from home and the solved test.
#include "core/events/EventRunner.h"
#include "gameplay/hex/HexFixture.h"
#include "gameplay/hex/HexaSuffler.h"
#include "gameplay/hex/HexaTile.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace hex_testing {
namespace {

using Veltrane::Managers::Events::EventRunner;

// Boards are built in two steps: Board lays out the tiles while the root is asleep, then Wake adds
// the shuffler and switches it on. The shuffle runs on waking, so children and multipliers must be
// complete by then.
class HexaSufflerTest : public HexTest {
 protected:
  void SetUp() override {
    HexTest::SetUp();
    BootGame();
  }
  // A board root (inactive until `Wake`) with `count` home tiles.
  engine::GameObject* Board(int count, std::vector<HexaTile*>* out = nullptr) {
    engine::GameObject* board = engine::GameObject::Create("Board");
    board->SetActive(false);
    for (int i = 0; i < count; ++i) {
      // The board owns these tiles, so pointers handed out here are dead once the board is
      // destroyed.
      HexaTile* tile = MakeTile({kSpacing * static_cast<float>(i), 0, 0}, 0, board);
      if (out) out->push_back(tile);
    }
    return board;
  }
  // Leaving `ints` null keeps the component's default multipliers.
  HexaSuffler* Wake(engine::GameObject* board, const std::vector<int32_t>* ints = nullptr) {
    auto* suffler = board->AddComponent<HexaSuffler>();  // inactive: no start-up yet
    if (ints) suffler->ints = *ints;
    board->SetActive(true);
    return suffler;
  }
  static float LocalYaw(const HexaTile* tile) {
    return std::fmod(HexaSuffler::AngleFromHome(tile->transform()), 360.f);
  }
};

TEST_F(HexaSufflerTest, EveryTileStartsTurnedBy120Or240AndTheListEndsEmpty) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    // Seeding comes before the board wakes, because waking is when the turns are drawn.
    engine::Random::InitState(seed);
    std::vector<HexaTile*> tiles;
    engine::GameObject* board = Board(6, &tiles);
    HexaSuffler* suffler = Wake(board);
    EXPECT_TRUE(suffler->tiles.empty());
    for (HexaTile* tile : tiles) {
      const float angle = LocalYaw(tile);  // 120 and 240 both measure 120 from home
      // A tile left at home or given a full turn would measure 0 and fail.
      EXPECT_NEAR(angle, 120.f, 0.01f);
    }
    // The old board goes at once, before the next seed builds one in the same place.
    engine::DestroyImmediate(board);
  }
}

// One booted game per seed: a won board brings up the win panel, which takes the taps after it.
class HexaSufflerSeedTest : public HexaSufflerTest, public testing::WithParamInterface<uint64_t> {};

// A tap turns the tile by 60 degrees. From 120 it takes (360 - 120) / 60 = 4 taps to get home,
// from 240 it takes 2.
TEST_P(HexaSufflerSeedTest, OneTileNeedsFourOrTwoTapsThenTheSolvedTestRaisesLevelSuccess) {
  // Seeded after the boot in SetUp, so random draws made there cannot shift the result.
  engine::Random::InitState(GetParam());
  log.events.clear();
  std::vector<HexaTile*> tiles;
  engine::GameObject* board = Board(1, &tiles);
  Wake(board);
  MakeDetector();
  const float yaw = Yaw(tiles[0]);
  ASSERT_TRUE(std::abs(yaw - 120.f) < 0.01f || std::abs(yaw - 240.f) < 0.01f) << yaw;
  const int taps = std::abs(yaw - 120.f) < 0.01f ? 4 : 2;
  for (int i = 0; i < taps; ++i) {
    // Checked ahead of each tap, so a win that comes too early is caught at the step that caused
    // it.
    EXPECT_EQ(log.Count("LevelSuccess"), 0);
    TapWorld(tiles[0]->transform().position());
    // 0.95 s is 57 frames, enough for the tile to settle and raise its checks before the next tap.
    StepSeconds(kSequenceSeconds + 0.1f);
  }
  EXPECT_EQ(log.Count("LevelSuccess"), 1);
  // Each settled tap asks for the solved test once, whether or not it wins.
  EXPECT_EQ(log.Count("CheckWin"), taps);
}

INSTANTIATE_TEST_SUITE_P(Seeds, HexaSufflerSeedTest, testing::Values(5u, 6u, 7u, 8u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST_F(HexaSufflerTest, SolvedTestCountsEveryChild) {
  struct Case {
    const char* what;
    int tiles;
    float plainChildYaw;  // a child without a tile; < 0: none
    std::vector<int32_t> ints;
    bool solved;
  };
  // Multipliers count in steps of 120 degrees: 1, 2, 4 and 5 give 120, 240, 480 and 600, none of
  // them a whole turn, while 3 gives 360. A board without children has nothing away from home and
  // so counts as solved.
  const Case cases[] = {
      {"no children", 0, -1, {1, 2, 4, 5}, true},
      {"a turned child without a tile", 0, 60, {1, 2, 4, 5}, false},
      {"a home child without a tile", 0, 0, {1, 2, 4, 5}, true},
      {"tiles turned by 360", 3, -1, {3}, true},
      {"shuffled tiles", 3, -1, {1, 2, 4, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.events.clear();
    engine::GameObject* board = Board(c.tiles);
    if (c.plainChildYaw >= 0.f) {
      // The rock joins while the board is still asleep, so the shuffle does see it and has to pass
      // it over.
      engine::GameObject* rock = engine::GameObject::Create("Rock");
      rock->transform().SetParent(&board->transform(), false);
      rock->transform().SetLocalEulerAngles({0, c.plainChildYaw, 0});
    }
    Wake(board, &c.ints);
    if (c.plainChildYaw >= 0.f) {  // not a tile: the shuffle leaves it alone
      EXPECT_NEAR(HexaSuffler::AngleFromHome(*board->transform().GetChild(0)), c.plainChildYaw,
                  0.01f);
    }
    // Raised directly instead of by a settling tile; the result is in the log when the call
    // returns.
    EventRunner::CheckWin();
    EXPECT_EQ(log.Count("LevelSuccess"), c.solved ? 1 : 0);
    // A board left alive would answer the next case's CheckWin as well.
    engine::DestroyImmediate(board);
  }
}

TEST_F(HexaSufflerTest, EmptyMultipliersAreNamedInTheError) {
  engine::GameObject* board = Board(1);
  // The board is never switched on, so no shuffle runs by itself; the list is filled by hand and
  // Suffle is called directly. One tile is needed for a multiplier to be drawn at all.
  auto* suffler = board->AddComponent<HexaSuffler>();
  suffler->ints.clear();
  suffler->tiles.emplace_back(&board->transform().GetChild(0)->gameObject());
  EXPECT_THROW(
      {
        try {
          suffler->Suffle();
        } catch (const std::out_of_range& e) {
          // The message must name the empty field. The rethrow then lets the outer check see the
          // exception type.
          EXPECT_NE(std::string(e.what()).find("\"ints\""), std::string::npos) << e.what();
          throw;
        }
      },
      std::out_of_range);
}

}  // namespace
}  // namespace hex_testing
