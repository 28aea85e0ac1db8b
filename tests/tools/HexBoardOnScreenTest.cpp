// Shipped hex boards on the game's portrait screen: the smallest and the largest show whole below
// the HUD, and drawn by the real renderer the board's grass dims while a tile turns and comes back
// once it has settled, while the roads keep their colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/MainManager.h"
#include "gameplay/hex/HexFixture.h"
#include "gameplay/hex/HexaSuffler.h"
#include "hex/HexLevelReader.h"
#include "platform/app/window/GameWindow.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/RenderBackend.h"
#include "platform/ui/RectTransform.h"
#include "ui/GamePanel.h"
#include "ui/MenuManager.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace hex_testing {
namespace {

using engine::Vector3;

class HexBoardOnScreen : public HexTest {
 protected:
  std::vector<engine::Transform*> Tiles() const {
    std::vector<engine::Transform*> tiles;
    auto* board = engine::FindObjectOfType<HexaSuffler>();
    for (int i = 0; board && i < board->transform().childCount(); ++i)
      tiles.push_back(board->transform().GetChild(i));
    return tiles;
  }
  static engine::Vector2 ScreenOf(const Vector3& world) {
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
};

class ShippedBoardOnScreen : public HexBoardOnScreen,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedBoardOnScreen, ShowsWholeBelowTheHud) {
  CatalogueOf(GetParam());
  BootGame(false);
  StepSeconds(1.5f);  // the HUD has come in
  auto* panel = Veltrane::Managers::MainManager::Instance()->MenuManager()->GamePanel();
  const float hud = engine::RectOf(*panel->MovePanel)->worldRect().y;
  const float width = static_cast<float>(engine::Screen::width());
  const std::vector<engine::Transform*> tiles = Tiles();
  ASSERT_FALSE(tiles.empty());
  float left = width, right = 0, bottom = hud, top = 0;
  for (engine::Transform* tile : tiles)
    for (float x : {-0.6f, 0.6f})
      for (float z : {-0.52f, 0.52f})
        for (float y : {-0.15f, 0.47f}) {  // the tile's underside to a truck's roof
          const engine::Vector2 p = ScreenOf(tile->position() + Vector3(x, y, z));
          left = std::min(left, p.x);
          right = std::max(right, p.x);
          bottom = std::min(bottom, p.y);
          top = std::max(top, p.y);
        }
  EXPECT_GE(left, 0.f);
  EXPECT_LE(right, width);
  EXPECT_GE(bottom, 0.f);
  EXPECT_LE(top, hud);
  // Large boards use the screen: their width or their height below the HUD is mostly filled.
  if (tiles.size() > 20) {
    EXPECT_GT(std::max((right - left) / width, (top - bottom) / hud), 0.8f);
  }
}

INSTANTIATE_TEST_SUITE_P(SmallestAndLargest, ShippedBoardOnScreen,
                         ::testing::Values("levels/hex/001.prefab", "levels/hex/040.prefab"),
                         [](const auto& info) {
                           const std::string path = info.param;
                           return "Hex" + path.substr(path.size() - 10, 3);
                         });

// Drawn off screen by the real renderer; skipped where no OpenGL 3.3 context can be made.
class HexBoardDrawn : public HexBoardOnScreen {
 protected:
  void SetUp() override {
    HexBoardOnScreen::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();  // the GL driver keeps a few allocations for the life of the process
#endif
  }
  void TearDown() override {
    window.reset();
    HexBoardOnScreen::TearDown();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
  // The colour drawn at a world point, after one more frame.
  std::array<int, 3> Drawn(const Vector3& world) {
    Step();
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(window->backend().ReadPixels(pixels, w, h));
    const engine::Vector2 s = ScreenOf(world);
    const size_t i = (static_cast<size_t>(h - 1 - static_cast<int>(s.y)) * static_cast<size_t>(w) +
                      static_cast<size_t>(s.x)) *
                     4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  static int Brightness(const std::array<int, 3>& c) {
    return c[0] + c[1] + c[2];
  }

  std::unique_ptr<engine::GameWindow> window;
};

TEST_F(HexBoardDrawn, TheGrassDimsWhileATileTurnsAndTheRoadsKeepTheirColour) {
  const std::string asset = "levels/hex/001.prefab";
  const hextools::HexBoard model = hextools::LoadHexLevel((assets.path() / asset).string());
  CatalogueOf(asset);
  StartEngine();
  engine::WindowOptions options;
  options.hidden = true;
  std::string error;
  window = engine::GameWindow::Open(*engine, options, error);
  if (!window) GTEST_SKIP() << error;
  BootGame(false);
  StepSeconds(1.5f);

  // A patch of grass on a tile without a truck (out through a side with no road), and the road
  // of its hub or dead end.
  const std::vector<engine::Transform*> tiles = Tiles();
  size_t at = 0;
  while (at < model.size() && model.tiles()[at].truck) ++at;
  ASSERT_LT(at, model.size());
  engine::Transform& tile = *tiles[at];
  int grassSide = 0;
  while (model.tiles()[at].pattern.Road(grassSide)) ++grassSide;
  const Vector3 grass = tile.TransformPoint(Vector3(hextools::Direction(grassSide).x * 0.3f, 0.15f,
                                                    hextools::Direction(grassSide).z * 0.3f));
  const Vector3 road = tile.TransformPoint(Vector3(0, 0.17f, 0));
  const auto grassAtRest = Drawn(grass), roadAtRest = Drawn(road);

  TapWorld(tiles[(at + 1) % tiles.size()]->position());  // another tile lifts
  StepSeconds(0.35f);
  const auto grassDimmed = Drawn(grass), roadDimmed = Drawn(road);
  EXPECT_LT(Brightness(grassDimmed), Brightness(grassAtRest) * 0.7);
  EXPECT_EQ(roadDimmed, roadAtRest);

  StepSeconds(kSequenceSeconds + 0.4f);  // settled, and the colours faded back
  EXPECT_EQ(Drawn(grass), grassAtRest);
}

}  // namespace
}  // namespace hex_testing
