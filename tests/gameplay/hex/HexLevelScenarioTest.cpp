// Plays the shipped hex-tile levels through the front door: boot, let the catalogue put the level
// in place, tap every tile home at its screen point, and see the level won and the counter move.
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
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace hex_testing {
namespace {

class HexLevelScenarioTest : public HexTest {
 protected:
  // The hex catalogue stands in for the shipped one, so the boot plays hex levels.
  void UseHexCatalogue() {
    std::ifstream in(std::filesystem::path(VELTRANE_ASSETS_DIR) / "data/HexLevelManager.asset");
    std::stringstream text;
    text << in.rdbuf();
    Asset("data/LevelManager.asset", text.str());
  }
  // Waits for the win panel and presses its next button, as a player does.
  void PlayNext() {
    engine::GameObject* next = nullptr;
    ASSERT_TRUE(StepUntil([&] {
      for (auto* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject().name() == "NextButton") next = &b->gameObject();
      return next != nullptr;
    }));
    StepSeconds(0.5f);  // the panel's fade-in
    watcher.started = 0;
    watcher.loaderLeft = 0;
    TapScreen(engine::RectOf(*next)->worldRect().center());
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
      PlayNext();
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

}  // namespace
}  // namespace hex_testing
