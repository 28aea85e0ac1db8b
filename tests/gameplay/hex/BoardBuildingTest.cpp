// The board builders (staggered hex field, pixel map) and the timed spawn point.
#include "core/events/EventRunner.h"
#include "gameplay/hex/CheckCubes.h"
#include "gameplay/hex/HexFixture.h"
#include "gameplay/hex/HexGrid.h"
#include "gameplay/hex/LevelGenerator.h"
#include "platform/data/AssetDatabase.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace hex_testing {
namespace {

using Veltrane::Managers::Events::EventRunner;

constexpr const char* kPiece = "levels/test/Piece.prefab";
constexpr const char* kBodyPiece = "levels/test/BodyPiece.prefab";

class BoardBuildingTest : public HexTest {
 protected:
  void SetUp() override {
    HexTest::SetUp();
    Asset(kPiece, R"({ "objects": [ { "id": "p", "name": "Piece", "tag": "Spawned" } ] })");
    Asset(kBodyPiece, R"({ "objects": [ { "id": "p", "name": "Block", "components": [
        { "type": "BoxCollider" }, { "type": "Rigidbody" } ] } ] })");
    BootGame();
  }
  std::shared_ptr<engine::Prefab> Piece(const char* path = kPiece) {
    return engine->assets().Load<engine::Prefab>(path);
  }
  int CountTagged(const char* tag) {
    int n = 0;
    for (auto* go : engine::FindObjectsOfType<engine::GameObject>())
      if (go->CompareTag(tag)) ++n;
    return n;
  }
};

TEST_F(BoardBuildingTest, HexGridLaysOutStaggeredColumnsAndReplacesItsChildren) {
  auto* grid = engine::GameObject::Create("Grid")->AddComponent<HexGrid>();
  grid->hexagonPrefab = Piece();
  grid->CreateHexGrid();
  grid->CreateHexGrid();  // a second run replaces the first
  engine::Transform& root = grid->transform();
  ASSERT_EQ(root.childCount(), 25);
  std::set<std::pair<float, float>> spots;
  for (int i = 0; i < root.childCount(); ++i) {
    const engine::Vector3 p = root.GetChild(i)->position();
    spots.insert({p.x, p.z});
  }
  for (int column = 0; column < 5; ++column)
    for (int row = 0; row < 5; ++row) {
      const float z = 2.5f * static_cast<float>(row) + (column % 2 ? 1.25f : 0.f);
      EXPECT_TRUE(spots.count({2.5f * static_cast<float>(column), z}))
          << "column " << column << " row " << row;
    }

  grid->gridWidth = 0;
  grid->CreateHexGrid();
  EXPECT_EQ(root.childCount(), 0);
}

TEST_F(BoardBuildingTest, LevelGeneratorPutsOnePiecePerMatchingRowOnEachListedPixel) {
  auto map = std::make_shared<engine::Texture2D>(3, 2, engine::Color32{0, 0, 0, 0});
  map->SetPixel32(0, 0, {255, 0, 0, 255});  // one row matches
  map->SetPixel32(2, 1, {0, 0, 255, 255});  // two rows match
  map->SetPixel32(1, 1, {0, 255, 0, 255});  // no row matches
  // (1, 0) and the rest stay fully transparent, which a transparent row does not pick up
  auto* generator = engine::GameObject::Create("Generator")->AddComponent<LevelGenerator>();
  generator->map = map;
  generator->colormappings = {{{1, 0, 0, 1}, Piece(kBodyPiece), nullptr},
                              {{0, 0, 1, 1}, Piece(), nullptr},
                              {{0, 0, 1, 1}, Piece(), nullptr},
                              {{0, 0, 0, 0}, Piece(), nullptr}};
  generator->Generate();
  generator->Generate();  // the second run replaces the first
  ASSERT_EQ(generator->created.size(), 3u);
  EXPECT_EQ(generator->transform().childCount(), 3);
  const engine::GameObject* block = generator->created[0].get();
  EXPECT_EQ(block->transform().position(), engine::Vector3(0, 0, 0));
  EXPECT_TRUE(block->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(generator->created[1]->transform().position(), engine::Vector3(2, 0, 1));
  EXPECT_EQ(generator->created[2]->transform().position(), engine::Vector3(2, 0, 1));
}

TEST_F(BoardBuildingTest, SpawnPointClearsRocksOrGrowsItsPieceAndStopsAtTheLevelsEnd) {
  struct Case {
    const char* what;
    bool rock;
  };
  for (const Case& c : {Case{"a rock in the cell", true}, Case{"an empty cell", false}}) {
    SCOPED_TRACE(c.what);
    engine::GameObject* rock = nullptr;
    if (c.rock) {
      rock = engine::GameObject::Create("Rock");
      rock->SetTag("Rock");
      rock->transform().SetPosition({4, 0, 4});
      rock->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    }
    engine::GameObject* point = engine::GameObject::Create("Spawn");
    point->SetActive(false);
    point->transform().SetPosition({4, 0, 4});
    point->AddComponent<CheckCubes>()->spawnid = Piece();
    point->SetActive(true);

    ASSERT_EQ(CountTagged("Spawned"), 1);
    engine::GameObject* piece = nullptr;
    for (auto* go : engine::FindObjectsOfType<engine::GameObject>())
      if (go->CompareTag("Spawned")) piece = go;
    if (c.rock) {
      EXPECT_FALSE(rock->activeSelf());
      EXPECT_EQ(piece->transform().localScale(), engine::Vector3(1, 1, 1));
    } else {
      EXPECT_EQ(piece->transform().localScale(), engine::Vector3(0, 0, 0));
      StepSeconds(CheckCubes::kGrowSeconds + 0.05f);
      EXPECT_NEAR(piece->transform().localScale().x, CheckCubes::kGrownScale, 1e-5f);
    }

    StepSeconds(CheckCubes::kRespawnSeconds);
    EXPECT_EQ(CountTagged("Spawned"), 2);
    EventRunner::LevelFail();
    StepSeconds(2 * CheckCubes::kRespawnSeconds);
    EXPECT_EQ(CountTagged("Spawned"), 2);

    engine::DestroyImmediate(point);
    for (auto* go : engine::FindObjectsOfType<engine::GameObject>(true))
      if (go->CompareTag("Spawned") || go->CompareTag("Rock")) engine::DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace hex_testing
