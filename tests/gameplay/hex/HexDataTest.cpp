// Hex-tile objects built from level data: fields, references and masks come from the template,
// and the shipped boards are put together the way their tiles need.
#include "core/events/EventRunner.h"
#include "gameplay/hex/GridContainer.h"
#include "gameplay/hex/HexFixture.h"
#include "gameplay/hex/HexGrid.h"
#include "gameplay/hex/HexaSuffler.h"
#include "gameplay/hex/HexaTile.h"
#include "gameplay/hex/RayDetector.h"
#include "gameplay/hex/TileDetector.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace hex_testing {
namespace {

// Tile 0 sets the probe and slot fields that the test reads back, while Tile 1 leaves them out so
// that the defaults show. The mask 256 is 1 << 8, the layer both tiles are on. With 3 as the only
// multiplier the shuffle has one possible result, a turn of 3 x 120 = 360 degrees.
constexpr const char* kBoard = R"({ "objects": [
  { "id": "board", "name": "Board", "components": [ { "type": "HexaSuffler", "ints": [3] } ] },
  { "id": "t0", "name": "Tile 0", "parent": "board", "layer": 8, "components": [
      { "type": "HexaTile" },
      { "type": "RayDetector", "maxRaycastDistance": 4, "raycastLayerMask": { "value": 256 } },
      { "type": "GridContainer", "activetruck": { "ref": "truck" } },
      { "type": "BoxCollider" } ] },
  { "id": "truck", "name": "Truck", "parent": "t0" },
  { "id": "t1", "name": "Tile 1", "parent": "board", "layer": 8,
    "transform": { "position": [0, 0, 1.1] }, "components": [
      { "type": "HexaTile" }, { "type": "RayDetector" }, { "type": "GridContainer" } ] } ] })";

// Size plus offset gives a step of 0.5 + 0.5 = 1 both ways, for 2 columns of 3 rows. The default
// field is 5 by 5 with a step of 2.5, so values that failed to load would show.
constexpr const char* kGrid = R"({ "objects": [
  { "id": "grid", "name": "Grid", "components": [ { "type": "HexGrid",
      "hexagonPrefab": { "asset": "levels/test/Hex.prefab" }, "gridWidth": 2, "gridHeight": 3,
      "hexWidth": 0.5, "hexHeight": 0.5, "xOffset": 0.5, "yOffset": 0.5 } ] } ] })";

class HexDataTest : public HexTest {
 protected:
  // The grid template names Hex.prefab before that asset is put in place; the order is free
  // because the tests load templates later, through Copy.
  void SetUp() override {
    HexTest::SetUp();
    Asset("levels/test/Board.prefab", kBoard);
    Asset("levels/test/Grid.prefab", kGrid);
    Asset("levels/test/Hex.prefab", R"({ "objects": [ { "id": "h", "name": "Hex" } ] })");
    BootGame();
  }
  // The copy is awake when this returns, so a board has already been through its shuffle.
  engine::GameObject* Copy(const char* path) {
    return engine::Instantiate(*engine->assets().Load<engine::Prefab>(path));
  }
};

TEST_F(HexDataTest, ABoardTemplateCarriesItsFieldsReferencesAndMasks) {
  engine::GameObject* board = Copy("levels/test/Board.prefab");
  auto* suffler = board->GetComponent<HexaSuffler>();
  EXPECT_EQ(suffler->ints, std::vector<int32_t>{3});
  EXPECT_TRUE(suffler->tiles.empty());  // shuffled on waking: every tile turned by 360
  engine::Transform* t0 = board->transform().GetChild(0);
  // A full turn counts as home, hence 0 and not 360.
  EXPECT_NEAR(HexaSuffler::AngleFromHome(*t0), 0.f, 0.01f);
  auto* probe = t0->gameObject().GetComponent<RayDetector>();
  EXPECT_FLOAT_EQ(probe->maxRaycastDistance, 4.f);
  EXPECT_EQ(static_cast<uint32_t>(probe->raycastLayerMask), 256u);
  // The data never sets this link, and it lists GridContainer after RayDetector, so the probe has
  // to find its neighbour whatever the component order.
  EXPECT_EQ(probe->_gridContainer.get(), t0->gameObject().GetComponent<GridContainer>());
  // The id "truck" must resolve to the object inside this copy, the tile's own child.
  EXPECT_EQ(t0->gameObject().GetComponent<GridContainer>()->activetruck.get(),
            &t0->GetChild(0)->gameObject());
  // Tile 1 gives no distance, so the component's own default of 10 stays.
  auto* fresh = board->transform().GetChild(1)->gameObject().GetComponent<RayDetector>();
  EXPECT_FLOAT_EQ(fresh->maxRaycastDistance, 10.f);
  EXPECT_FALSE(
      board->transform().GetChild(1)->gameObject().GetComponent<GridContainer>()->activetruck);
  EXPECT_FALSE(board->transform().GetChild(0)->gameObject().GetComponent<HexaTile>()->up);
}

TEST_F(HexDataTest, AGridFromDataLaysOutItsOwnSizeAndSpacing) {
  auto* grid = Copy("levels/test/Grid.prefab")->GetComponent<HexGrid>();
  grid->CreateHexGrid();
  ASSERT_EQ(grid->transform().childCount(), 6);
  // Children are made column by column, so the index is column * 3 + row. Child 2 is column 0, row
  // 2, at z = 2; child 3 starts column 1, which is shifted by half a step to z = 0.5.
  EXPECT_EQ(grid->transform().GetChild(2)->position(), engine::Vector3(0, 0, 2));
  EXPECT_EQ(grid->transform().GetChild(3)->position(), engine::Vector3(1, 0, 0.5f));
}

TEST_F(HexDataTest, EveryShippedBoardHasTileCollidersOnTheDetectorsLayersAndTrucksOnTiles) {
  for (const char* path :
       {"levels/hex/001.prefab", "levels/hex/002.prefab", "levels/hex/003.prefab"}) {
    SCOPED_TRACE(path);
    engine::GameObject* level = Copy(path);
    auto* detector = level->GetComponentInChildren<TileDetector>();
    ASSERT_NE(detector, nullptr);
    auto* board = level->GetComponentInChildren<HexaSuffler>();
    ASSERT_NE(board, nullptr);
    int trucks = 0;
    // Every direct child of the board has to be a tile; a decoration placed here would fail the
    // test and belongs elsewhere in the level.
    for (int i = 0; i < board->transform().childCount(); ++i) {
      engine::GameObject& tile = board->transform().GetChild(i)->gameObject();
      ASSERT_NE(tile.GetComponent<HexaTile>(), nullptr) << tile.name();
      EXPECT_TRUE(detector->layerMask.Contains(tile.layer()));
      EXPECT_NE(tile.GetComponent<engine::ConvexHullCollider>(), nullptr);
      auto* probe = tile.GetComponent<RayDetector>();
      EXPECT_TRUE(probe->raycastLayerMask.Contains(tile.layer()));
      // An empty slot is allowed. A filled one must hold a child of the same tile, or the truck
      // would not turn along with it.
      if (engine::GameObject* truck = tile.GetComponent<GridContainer>()->activetruck.get()) {
        EXPECT_EQ(truck->transform().parent(), &tile.transform());
        ++trucks;
      }
    }
    // Without this, a board with no children or no trucks would pass the loop unchecked.
    EXPECT_GT(trucks, 0);
    // Removed at once, so that two levels with their detectors are never alive together.
    engine::DestroyImmediate(level);
  }
}

// Set-up faults end the callback with an error that names the object.
TEST_F(HexDataTest, MissingPiecesOfTheSetUpAreNamedNotFollowed) {
  engine::GameObject* lone = engine::GameObject::Create("Lone tile");
  auto* tile = lone->AddComponent<HexaTile>();
  try {
    tile->UP();
    ADD_FAILURE() << "a tile without a detector lifted";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("Lone tile"), std::string::npos) << e.what();
  }
  // This object has a probe but no GridContainer beside it.
  auto* probe = engine::GameObject::Create("Slotless")->AddComponent<RayDetector>();
  EXPECT_THROW(probe->ShootRay(), std::logic_error);
  // A raise hands the failure to its raiser (in play: the settling tile's completion).
  EXPECT_THROW(Veltrane::Managers::Events::EventRunner::CheckWays(), std::logic_error);
  // Destroying the probe must also end its listening: the same raise that just threw now passes,
  // although the lone tile is still alive.
  engine::DestroyImmediate(&probe->gameObject());
  EXPECT_NO_THROW(Veltrane::Managers::Events::EventRunner::CheckWays());
}

}  // namespace
}  // namespace hex_testing
