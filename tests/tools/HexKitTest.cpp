// The shared hex kit: a shipped level in kit form reads the same in the tools and in the game
// (every road and kerb the model reads is drawn, and nothing else), and a change of a kit
// template reaches the level in both without regenerating it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "gameplay/hex/GridContainer.h"
#include "gameplay/hex/HexFixture.h"
#include "gameplay/hex/HexaSuffler.h"
#include "gameplay/hex/RayDetector.h"
#include "hex/HexLevelReader.h"
#include "hex/TileLook.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/TempFolder.h"

namespace hex_testing {
namespace {

class HexKit : public HexTest {
 protected:
  engine::Transform* LiveTile(const std::string& name) {
    auto* board = engine::FindObjectOfType<HexaSuffler>();
    for (int i = 0; board && i < board->transform().childCount(); ++i)
      if (board->transform().GetChild(i)->gameObject().name() == name)
        return board->transform().GetChild(i);
    return nullptr;
  }

  // What the game draws on a tile, read from its live objects: the sides its road pieces run out
  // through and the banks its kerb strips lie on, in the tile's own frame, as a pattern code.
  static std::string DrawnPattern(engine::Transform& tile) {
    hextools::RoadPattern drawn;
    std::vector<std::pair<int, bool>> kerbs;
    for (engine::MeshRenderer* r :
         tile.gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
      if (!r->gameObject().activeInHierarchy()) continue;
      auto* filter = r->gameObject().GetComponent<engine::MeshFilter>();
      if (!filter || filter->sharedMesh()->path() != hextools::tile_look::kBoxMesh) continue;
      const std::string material = r->sharedMaterial()->path();
      const bool road = material == hextools::tile_look::kRoadMaterial;
      if (!road && material != hextools::tile_look::kKerbMaterial) continue;
      // The piece's length runs along its own +z; its middle lies out towards its side.
      const engine::Vector3 along = tile.InverseTransformDirection(r->transform().forward());
      const engine::Vector3 middle = tile.InverseTransformPoint(r->transform().position());
      const float degrees = std::atan2(along.x, along.z) * 180.f / 3.14159265f;
      const int side = hextools::Wrap(static_cast<int>(std::lround(degrees / 60.f)));
      const float lateral =
          middle.x * std::cos(side * 1.0471976f) - middle.z * std::sin(side * 1.0471976f);
      if (road)
        drawn.SetRoad(side, true);
      else
        kerbs.push_back({side, lateral < 0});
    }
    for (const auto& [side, left] : kerbs) drawn.AddKerb(side, left);
    return drawn.Code();
  }
};

TEST_F(HexKit, AShippedLevelDrawsInTheGameWhatTheToolsRead) {
  const std::string asset = "levels/hex/010.prefab";
  const hextools::HexBoard model = hextools::LoadHexLevel((assets.path() / asset).string());
  PlayTemplate(asset);
  int trucks = 0;
  for (const hextools::BoardTile& tile : model.tiles()) {
    SCOPED_TRACE(tile.id);
    engine::Transform* live = LiveTile(tile.name);
    ASSERT_NE(live, nullptr);
    const hextools::Point at = hextools::CentreOf(tile.at);
    EXPECT_NEAR(live->localPosition().x, at.x, 1e-4);
    EXPECT_NEAR(live->localPosition().z, at.z, 1e-4);
    EXPECT_EQ(DrawnPattern(*live), tile.pattern.Code());
    engine::GameObject* truck = live->gameObject().GetComponent<GridContainer>()->activetruck.get();
    ASSERT_EQ(truck != nullptr, tile.truck.has_value());
    if (!truck) continue;
    ++trucks;
    EXPECT_EQ(truck->transform().parent(), live);
    EXPECT_NEAR(std::fmod(truck->transform().localEulerAngles().y + 360.f, 360.f),
                tile.truck->facing * 60.f, 0.01f);
  }
  EXPECT_GT(trucks, 0);
}

TEST_F(HexKit, AChangeOfTheKitReachesAShippedLevelInTheGameAndTheTools) {
  // Shorter probes, written once in the kit's tile.
  std::string text = testing_support::ReadFile(assets.path() / "kits/hex/Tile.prefab");
  const std::string from = "\"maxRaycastDistance\": 10", to = "\"maxRaycastDistance\": 0.4";
  ASSERT_NE(text.find(from), std::string::npos);
  text.replace(text.find(from), from.size(), to);
  assets.Write("kits/hex/Tile.prefab", text);

  const std::string asset = "levels/hex/001.prefab";
  const std::string level = (assets.path() / asset).string();
  ASSERT_EQ(hextools::AssetsRootOf(level), assets.path().string());
  const hextools::HexBoard model = hextools::LoadHexLevel(level);
  for (const hextools::BoardTile& tile : model.tiles()) EXPECT_FLOAT_EQ(tile.probeRange, 0.4);
  PlayTemplate(asset);
  for (RayDetector* probe : engine::FindObjectsOfType<RayDetector>())
    EXPECT_FLOAT_EQ(probe->maxRaycastDistance, 0.4f);
}

}  // namespace
}  // namespace hex_testing
