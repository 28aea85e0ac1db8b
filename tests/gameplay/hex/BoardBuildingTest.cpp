// The board builders (staggered hex field, pixel map) and the timed spawn point: in the running
// game their pieces come from the pools by PoolID and go back at the level's end; outside it (no
// booted root) the builders copy their templates.
#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "core/events/EventRunner.h"
#include "gameplay/hex/CheckCubes.h"
#include "gameplay/hex/HexFixture.h"
#include "gameplay/hex/HexGrid.h"
#include "gameplay/hex/LevelGenerator.h"
#include "platform/data/AssetDatabase.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Texture2D.h"
#include "services/PoolElement.h"
#include "services/PoolingManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace hex_testing {
namespace {

using engine::GameObject;
using Veltrane::Managers::PoolingManager;
using Veltrane::Managers::Events::EventRunner;
using Veltrane::Managers::Pool::PoolElement;

// A red piece with a body, so the generator's kinematic switch shows.
constexpr const char* kRedPiece = R"({ "objects": [ { "id": "p", "name": "Red", "components": [
    { "type": "PoolElement" }, { "type": "BoxCollider" }, { "type": "Rigidbody" } ] } ] })";

class BoardBuildingTest : public HexTest {
 protected:
  void SetUp() override {
    HexTest::SetUp();
    Asset("pool/Red.prefab", kRedPiece);
    BootGame();
  }
  PoolingManager& Pools() { return *Veltrane::Managers::MainManager::Instance()->PoolingManager(); }
  PoolID PoolOf(const GameObject* piece) {
    const auto* element = piece->GetComponent<PoolElement>();
    EXPECT_NE(element, nullptr) << piece->name() << " is not a pooled piece";
    return element ? element->PoolId() : PoolID::Currency;
  }
  bool Queued(const GameObject* piece) {
    const auto& q = *Pools().QueueOf(PoolOf(piece));
    return std::count_if(q.begin(), q.end(), [&](const auto& r) { return r.get() == piece; }) == 1;
  }
  // Every builder piece is back: under the pool parent, switched off, queued once.
  void ExpectGatheredBack(const std::vector<engine::Ref<GameObject>>& pieces) {
    for (const auto& ref : pieces) {
      const GameObject* piece = ref.get();
      ASSERT_NE(piece, nullptr) << "a pooled piece was destroyed";
      EXPECT_EQ(piece->transform().parent(), Pools().PoolParent());
      EXPECT_FALSE(piece->activeSelf());
      EXPECT_TRUE(Queued(piece));
    }
  }
  static std::vector<engine::Ref<GameObject>> Children(const engine::Transform& t) {
    std::vector<engine::Ref<GameObject>> out;
    for (int i = 0; i < t.childCount(); ++i) out.emplace_back(&t.GetChild(i)->gameObject());
    return out;
  }
  // Ends the level as the iris does and waits for the next one: the builders go with the level.
  void FinishLevel() {
    watcher.started = watcher.loaderLeft = 0;
    EventRunner::LevelFinish();
    ASSERT_TRUE(WaitForLevel());
  }
};

TEST_F(BoardBuildingTest, HexGridLaysOutStaggeredColumnsOfPooledTilesAndReplacesThem) {
  auto* grid = GameObject::Create("Grid")->AddComponent<HexGrid>();
  grid->hexagonPool = PoolID::Blue;
  const GameObject* oldest = Pools().QueueOf(PoolID::Blue)->front().get();
  grid->CreateHexGrid();
  const auto firstRun = Children(grid->transform());
  EXPECT_EQ(firstRun[0].get(), oldest) << "the queued copies are used first";
  grid->CreateHexGrid();  // a second run replaces the first, handing its tiles back
  engine::Transform& root = grid->transform();
  ASSERT_EQ(root.childCount(), 25);
  std::set<std::pair<float, float>> spots;
  for (int i = 0; i < root.childCount(); ++i) {
    EXPECT_EQ(PoolOf(&root.GetChild(i)->gameObject()), PoolID::Blue);
    const engine::Vector3 p = root.GetChild(i)->position();
    spots.insert({p.x, p.z});
  }
  for (int column = 0; column < 5; ++column)
    for (int row = 0; row < 5; ++row) {
      const float z = 2.5f * static_cast<float>(row) + (column % 2 ? 1.25f : 0.f);
      EXPECT_TRUE(spots.count({2.5f * static_cast<float>(column), z}))
          << "column " << column << " row " << row;
    }

  const auto secondRun = Children(root);
  grid->gridWidth = 0;
  grid->CreateHexGrid();
  EXPECT_EQ(root.childCount(), 0);
  ExpectGatheredBack(firstRun);
  ExpectGatheredBack(secondRun);
}

TEST_F(BoardBuildingTest, LevelGeneratorPutsOnePooledPiecePerMatchingRowOnEachListedPixel) {
  auto map = std::make_shared<engine::Texture2D>(3, 2, engine::Color32{0, 0, 0, 0});
  map->SetPixel32(0, 0, {255, 0, 0, 255});  // one row matches
  map->SetPixel32(2, 1, {0, 0, 255, 255});  // two rows match
  map->SetPixel32(1, 1, {0, 255, 0, 255});  // no row matches
  // (1, 0) and the rest stay fully transparent, which a transparent row does not pick up
  auto* generator = GameObject::Create("Generator")->AddComponent<LevelGenerator>();
  generator->map = map;
  generator->colormappings = {{{1, 0, 0, 1}, PoolID::Red, nullptr},
                              {{0, 0, 1, 1}, PoolID::Blue, nullptr},
                              {{0, 0, 1, 1}, PoolID::Yellow, nullptr},
                              {{0, 0, 0, 0}, PoolID::White, nullptr}};
  generator->Generate();
  generator->Generate();  // the second run replaces the first
  ASSERT_EQ(generator->created.size(), 3u);
  EXPECT_EQ(generator->transform().childCount(), 3);
  const GameObject* block = generator->created[0].get();
  EXPECT_EQ(PoolOf(block), PoolID::Red);
  EXPECT_EQ(block->transform().position(), engine::Vector3(0, 0, 0));
  EXPECT_TRUE(block->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(PoolOf(generator->created[1].get()), PoolID::Blue);
  EXPECT_EQ(PoolOf(generator->created[2].get()), PoolID::Yellow);
  EXPECT_EQ(generator->created[1]->transform().position(), engine::Vector3(2, 0, 1));
  EXPECT_EQ(generator->created[2]->transform().position(), engine::Vector3(2, 0, 1));
  EXPECT_EQ(Pools().QueueOf(PoolID::White)->size(), 4u);  // the transparent row made nothing
}

TEST_F(BoardBuildingTest, SpawnPointClearsRocksOrGrowsItsPooledPieceAndStopsAtTheLevelsEnd) {
  struct Case {
    const char* what;
    bool rock;
  };
  for (const Case& c : {Case{"a rock in the cell", true}, Case{"an empty cell", false}}) {
    SCOPED_TRACE(c.what);
    GameObject* rock = nullptr;
    if (c.rock) {
      rock = GameObject::Create("Rock");
      rock->SetTag("Rock");
      rock->transform().SetPosition({4, 0, 4});
      rock->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    }
    const size_t queued = Pools().QueueOf(PoolID::Green)->size();
    GameObject* piece = Pools().QueueOf(PoolID::Green)->front().get();
    piece->transform().SetLocalScale({1, 1, 1});
    GameObject* point = GameObject::Create("Spawn");
    point->SetActive(false);
    point->transform().SetPosition({4, 0, 4});
    point->AddComponent<CheckCubes>()->spawnid = PoolID::Green;
    point->SetActive(true);

    EXPECT_TRUE(piece->activeSelf());
    EXPECT_EQ(Pools().QueueOf(PoolID::Green)->size(), queued - 1);
    EXPECT_EQ(piece->transform().position(), engine::Vector3(4, 0, 4));
    if (c.rock) {
      EXPECT_FALSE(rock->activeSelf());
      EXPECT_EQ(piece->transform().localScale(), engine::Vector3(1, 1, 1));
    } else {
      EXPECT_EQ(piece->transform().localScale(), engine::Vector3(0, 0, 0));
      StepSeconds(CheckCubes::kGrowSeconds + 0.05f);
      EXPECT_NEAR(piece->transform().localScale().x, CheckCubes::kGrownScale, 1e-5f);
    }

    StepSeconds(CheckCubes::kRespawnSeconds);
    EXPECT_EQ(Pools().QueueOf(PoolID::Green)->size(), queued - 2);
    EventRunner::LevelFail();
    StepSeconds(2 * CheckCubes::kRespawnSeconds);
    EXPECT_EQ(Pools().QueueOf(PoolID::Green)->size(), queued - 2);

    // The level-end reset gathers the spawned pieces back.
    FinishLevel();
    EXPECT_EQ(Pools().QueueOf(PoolID::Green)->size(), queued);
    EXPECT_FALSE(piece->activeSelf());
  }
}

// Pieces that a builder put under the level's board are brought back before the level goes, on
// the next level as on a restart of the same one; none is destroyed with the level.
TEST_F(BoardBuildingTest, BuilderPiecesGoBackToTheirPoolsAtLevelFinishAndRestart) {
  for (EventTypes end : {EventTypes::LevelFinish, EventTypes::LevelRestart}) {
    SCOPED_TRACE(end == EventTypes::LevelFinish ? "LevelFinish" : "LevelRestart");
    auto* grid = GameObject::Create("Grid")->AddComponent<HexGrid>();
    grid->hexagonPool = PoolID::Black;
    grid->gridWidth = 2;
    grid->gridHeight = 3;
    grid->CreateHexGrid();
    auto map = std::make_shared<engine::Texture2D>(2, 1, engine::Color32{255, 255, 255, 255});
    auto* generator = GameObject::Create("Generator")->AddComponent<LevelGenerator>();
    generator->map = map;
    generator->colormappings = {{{1, 1, 1, 1}, PoolID::White, nullptr}};
    generator->Generate();
    std::vector<engine::Ref<GameObject>> pieces = Children(grid->transform());
    for (const auto& piece : generator->created) pieces.push_back(piece);
    ASSERT_EQ(pieces.size(), 8u);
    const engine::Ref<HexGrid> level(grid);

    watcher.started = watcher.loaderLeft = 0;
    Veltrane::Managers::MainManager::Instance()->EventManager()->InvokeEvent(end, nullptr);
    ASSERT_TRUE(WaitForLevel());
    EXPECT_FALSE(level) << "the level's own objects went with it";
    ExpectGatheredBack(pieces);
  }
}

// Outside the running game (no booted root, as in an editing tool) the builders copy templates.
class BoardBuildingWithoutPools : public testing_support::EngineTest {};

TEST_F(BoardBuildingWithoutPools, TheBuildersCopyTheirTemplatesAndDestroyTheLastRun) {
  Asset("levels/test/Piece.prefab", R"({ "objects": [ { "id": "p", "name": "Piece" } ] })");
  auto piece = engine->assets().Load<engine::Prefab>("levels/test/Piece.prefab");
  engine->scenes().CreateScene("Editing");
  auto* grid = GameObject::Create("Grid")->AddComponent<HexGrid>();
  grid->gridWidth = 2;
  grid->gridHeight = 2;
  EXPECT_THROW(grid->CreateHexGrid(), engine::SetupError);  // no pools and no template
  grid->hexagonPrefab = piece;
  grid->CreateHexGrid();
  const engine::Ref<GameObject> first(&grid->transform().GetChild(0)->gameObject());
  grid->CreateHexGrid();
  EXPECT_EQ(grid->transform().childCount(), 4);
  EXPECT_FALSE(first);  // destroyed, not pooled
  EXPECT_EQ(grid->transform().GetChild(0)->gameObject().name(), "Piece(Clone)");

  auto* generator = GameObject::Create("Generator")->AddComponent<LevelGenerator>();
  generator->map = std::make_shared<engine::Texture2D>(1, 1, engine::Color32{255, 0, 0, 255});
  generator->colormappings = {{{1, 0, 0, 1}, PoolID::Red, piece}};
  generator->Generate();
  ASSERT_EQ(generator->created.size(), 1u);
  EXPECT_EQ(generator->created[0]->GetComponent<PoolElement>(), nullptr);
}

}  // namespace
}  // namespace hex_testing
