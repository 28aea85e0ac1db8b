// One catalogue of both puzzles played through the real loop: each level is won with its solver's
// taps at the screen points of its cars or tiles, the win panel's next button is pressed, and the
// counter, the stored order and the level that comes next follow the catalogue, into the order
// renewed after the first pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cars/CarLevelReader.h"
#include "cars/CarSolver.h"
#include "core/MainManager.h"
#include "gameplay/cars/LevelController.h"
#include "gameplay/cars/VehicleController.h"
#include "gameplay/hex/HexFixture.h"
#include "gameplay/hex/HexaSuffler.h"
#include "hex/HexLevelReader.h"
#include "hex/HexSolver.h"
#include "levels/LevelList.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "ui/GamePanel.h"
#include "ui/MenuManager.h"

namespace hex_testing {
namespace {

const std::vector<std::string> kLevels = {"levels/cars/001.prefab", "levels/hex/001.prefab",
                                          "levels/cars/002.prefab", "levels/hex/002.prefab"};

class MixedCatalogue : public HexTest {
 protected:
  void UseCatalogue() {
    std::string entries;
    for (const std::string& level : kLevels)
      entries += (entries.empty() ? "" : ", ") + std::string("{ \"asset\": \"") + level + "\" }";
    Asset("data/LevelManager.asset",
          "{ \"type\": \"LevelManager\", \"levelType\": \"Prefab\", \"levelPrefabs\": [" + entries +
              "], \"prefabLevelScene\": { \"scenePath\": \"scenes/LevelScene.scene\" }, "
              "\"scenes\": [], \"useManagerSceneLightingSettings\": false, "
              "\"isRandomAfterFinish\": true, \"loopStartIndex\": 1 }");
  }

  static std::string Shipped(const std::string& asset) {
    return std::string(VELTRANE_ASSETS_DIR) + "/" + asset;
  }

  void WinCarLevel(const std::string& asset) {
    const cartools::CarLevelModel model = cartools::LoadCarLevel(Shipped(asset));
    const cartools::Solution solution = cartools::Solve(model);
    ASSERT_TRUE(solution.solved) << asset;
    for (int index : solution.taps) {
      VehicleController* car = nullptr;
      for (VehicleController* c : engine::FindObjectsOfType<VehicleController>(true))
        if (c->name() == model.cars[index].name) car = c;
      ASSERT_NE(car, nullptr) << model.cars[index].name;
      TapWorld(car->transform().position());
      ASSERT_TRUE(StepUntil([&] { return !car->gameObject().activeSelf(); }, 240))
          << model.cars[index].name << " did not leave";
    }
  }

  void WinHexLevel(const std::string& asset) {
    const hextools::HexBoard model = hextools::LoadHexLevel(Shipped(asset));
    auto* board = engine::FindObjectOfType<HexaSuffler>();
    ASSERT_NE(board, nullptr);
    std::vector<engine::Transform*> live;
    hextools::Turns turns;
    for (const hextools::BoardTile& tile : model.tiles())
      for (int i = 0; i < board->transform().childCount(); ++i)
        if (engine::Transform* t = board->transform().GetChild(i);
            t->gameObject().name() == tile.name) {
          live.push_back(t);
          turns.push_back(hextools::StepsOf(t->localEulerAngles().y, 0.1).value_or(-1));
        }
    ASSERT_EQ(live.size(), model.size());
    const hextools::TapPlan plan = hextools::TapsHome(model, turns);
    for (size_t i = 0; i < live.size(); ++i)
      for (int t = 0; t < plan.taps[i]; ++t) {
        const int settled = log.Count("CheckWays");
        TapWorld(live[i]->position());
        ASSERT_TRUE(StepUntil([&] { return log.Count("CheckWays") > settled; }, 120));
      }
  }

  // Presses the win panel's next button and waits for the next level.
  void PressNext() {
    PressNextButton();
    ASSERT_TRUE(WaitForLevel());
    StepSeconds(1.f);  // the iris opens and the win panel is put away
  }

  std::vector<int32_t> Order() const {
    return Veltrane::Managers::Scene::LevelList::FromJson(StoredOrder()).value().levels;
  }
};

TEST_F(MixedCatalogue, CarAndHexLevelsPlayInOrderAndKeepTheCounterAndTheStoredOrder) {
  UseCatalogue();
  BootGame(false);
  const std::vector<int32_t> firstPass = {0, 1, 2, 3};
  for (int played = 0; played < 6; ++played) {
    SCOPED_TRACE("level " + std::to_string(played + 1));
    const std::vector<int32_t> order = Order();
    if (played < 4) {
      EXPECT_EQ(order, firstPass);
    }
    const int32_t entry = order[static_cast<size_t>(played) % order.size()];
    ASSERT_EQ(Catalogue().selectedEntry(), entry);
    const std::string& asset = kLevels[static_cast<size_t>(entry)];
    const bool hex = asset.find("/hex/") != std::string::npos;
    // Each level brings its own board and camera, and only its own.
    EXPECT_EQ(LevelController::Instance() != nullptr, !hex);
    EXPECT_EQ(engine::FindObjectOfType<HexaSuffler>() != nullptr, hex);
    EXPECT_EQ(engine::FindObjectsOfType<engine::Camera>().size(), 1u);

    // The moves pill: the car level's moves left, or the taps made on a hex board.
    auto* panel = Veltrane::Managers::MainManager::Instance()->MenuManager()->GamePanel();
    const engine::Text& pill = *panel->leftMoves;
    EXPECT_EQ(panel->movesCaption->text(), hex ? "TAPS" : "MOVES");
    EXPECT_EQ(pill.text(),
              hex ? "0" : std::to_string(LevelController::Instance()->cars.size() + 4));
    log.events.clear();
    if (hex)
      WinHexLevel(asset);
    else
      WinCarLevel(asset);
    ASSERT_EQ(log.Count("LevelSuccess"), 1);
    if (hex) {
      EXPECT_EQ(pill.text(), std::to_string(log.Count("Blackout")));
    }
    EXPECT_EQ(prefs().GetInt("Level", 0), played + 1);
    if (played == 3) {
      // The first pass is over: the order is renewed without the leading level, shuffled.
      std::vector<int32_t> renewed = Order();
      std::sort(renewed.begin(), renewed.end());
      EXPECT_EQ(renewed, (std::vector<int32_t>{1, 2, 3}));
    }
    PressNext();
  }
}

}  // namespace
}  // namespace hex_testing
