// The board camera on its board: it frames the whole board below the HUD, a pinch zooms in no
// closer than the kit allows and never out past the framing, a pan stays on the board and follows
// the finger one to one, and a board that fits the screen never drifts.
#include "camera/BoardView.h"
#include "camera/MoveCam.h"
#include "camera/PinchZoom.h"
#include "gameplay/hex/HexFixture.h"
#include "gameplay/hex/TileDetector.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"

#include <gtest/gtest.h>

namespace hex_testing {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kClosest = 3.f;
constexpr float kHud = 0.16f;

class BoardViewTest : public HexTest {
 protected:
  void SetUp() override {
    HexTest::SetUp();
    BootGame();
    engine::GameObject* main = engine::GameObject::Create("Main Camera");
    main->SetTag(engine::kMainCameraTag);
    main->AddComponent<engine::Camera>()->orthographic = true;
    main->AddComponent<engine::CameraBrain>()->defaultBlend = 0.f;
  }

  // A board of `columns` by `rows` tile stand-ins in staggered columns, and the kit's camera
  // looking at it from 62 degrees.
  void Make(int columns, int rows) {
    engine::GameObject* root = engine::GameObject::Create("Board");
    for (int q = 0; q < columns; ++q)
      for (int r = 0; r < rows; ++r) {
        engine::GameObject* tile = engine::GameObject::Create("Tile");
        tile->transform().SetParent(&root->transform(), false);
        tile->transform().SetLocalPosition(
            {q * kSpacing * 0.8660254f, 0, kSpacing * (r + (q % 2) * 0.5f)});
        tiles.push_back(&tile->transform());
      }
    engine::GameObject* go = engine::GameObject::Create("Board Camera");
    go->SetActive(false);
    go->transform().SetEulerAngles({62, 0, 0});
    vcam = go->AddComponent<engine::VirtualCamera>();
    go->AddComponent<TileDetector>()->layerMask = engine::LayerMask::GetMask(kTileLayer);
    moveCam = go->AddComponent<MoveCam>();
    pinch = go->AddComponent<PinchZoom>();
    pinch->moveCam = moveCam;
    pinch->zoomSpeed = 0.03f;
    view = go->AddComponent<BoardView>();
    view->board = &root->transform();
    view->closestOrthoSize = kClosest;
    view->hudShare = kHud;
    go->SetActive(true);
    Step(2);
    home = vcam->transform().position();
    homeSize = vcam->orthographicSize();
  }

  Vector2 ScreenOf(const Vector3& world) const {
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Every tile centre on screen, and none in the HUD's band at the top.
  bool WholeBoardShown() const {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    for (const engine::Transform* t : tiles) {
      const Vector2 s = ScreenOf(t->position());
      if (s.x < 0 || s.x > w || s.y < 0 || s.y > h * (1 - kHud)) return false;
    }
    return true;
  }
  // At least one tile centre on screen.
  bool SomeTileOnScreen() const {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    for (const engine::Transform* t : tiles) {
      const Vector2 s = ScreenOf(t->position());
      if (s.x >= 0 && s.x <= w && s.y >= 0 && s.y <= h) return true;
    }
    return false;
  }

  void Drag(Vector2 from, Vector2 travel, int steps) {
    engine->input().QueuePointerDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      engine->input().QueuePointerMove(from + travel * (static_cast<float>(i) / steps));
      Step();
    }
    engine->input().QueuePointerUp(from + travel);
    Step();
  }
  void Pinch(float spreadPerFrame, int frames) {
    const Vector2 centre(engine::Screen::width() / 2.f, engine::Screen::height() / 2.f);
    Vector2 a = centre - Vector2(150, 0), b = centre + Vector2(150, 0);
    engine->input().QueueTouch(0, a, engine::TouchPhase::Began);
    engine->input().QueueTouch(1, b, engine::TouchPhase::Began);
    Step();
    for (int i = 0; i < frames; ++i) {
      a.x -= spreadPerFrame;
      b.x += spreadPerFrame;
      engine->input().QueueTouch(0, a, engine::TouchPhase::Moved);
      engine->input().QueueTouch(1, b, engine::TouchPhase::Moved);
      Step();
    }
    engine->input().QueueTouch(0, a, engine::TouchPhase::Ended);
    engine->input().QueueTouch(1, b, engine::TouchPhase::Ended);
    Step();
    StepSeconds(0.3f);
  }

  std::vector<engine::Transform*> tiles;
  engine::VirtualCamera* vcam = nullptr;
  MoveCam* moveCam = nullptr;
  PinchZoom* pinch = nullptr;
  BoardView* view = nullptr;
  Vector3 home{0, 0, 0};
  float homeSize = 0;
};

TEST_F(BoardViewTest, ABoardThatFitsTheScreenNeitherZoomsNorDrifts) {
  Make(2, 2);
  EXPECT_FLOAT_EQ(homeSize, kClosest);  // small boards keep tiles at their largest
  EXPECT_TRUE(WholeBoardShown());
  Drag(ScreenOf(tiles[0]->position()), {300, -250}, 10);
  EXPECT_LT(glm::distance(vcam->transform().position(), home), 1e-4f);
  Pinch(10.f, 20);
  EXPECT_FLOAT_EQ(vcam->orthographicSize(), homeSize);
  Pinch(-2.f, 40);
  EXPECT_FLOAT_EQ(vcam->orthographicSize(), homeSize);
  EXPECT_LT(glm::distance(vcam->transform().position(), home), 1e-4f);
}

TEST_F(BoardViewTest, OnALargeBoardPinchAndPanStayOnTheBoard) {
  Make(7, 9);
  EXPECT_GT(homeSize, kClosest);
  EXPECT_TRUE(WholeBoardShown());

  // Zoomed in as far as the kit allows, and no further.
  Pinch(10.f, 60);
  EXPECT_FLOAT_EQ(vcam->orthographicSize(), kClosest);
  EXPECT_FALSE(WholeBoardShown());

  // A pan follows the finger one to one while the view has room on the board.
  const Vector2 before = ScreenOf(tiles[30]->position());
  Drag(before, {0, 120}, 12);
  const Vector2 after = ScreenOf(tiles[30]->position());
  EXPECT_NEAR(after.y - before.y, 120.f, 3.f);
  EXPECT_NEAR(after.x, before.x, 1.f);

  // Dragged far past the board's edges the view stops at them: some of the board stays in sight.
  for (const Vector2 travel :
       {Vector2(3000, 0), Vector2(-6000, 0), Vector2(0, 4000), Vector2(0, -8000)}) {
    SCOPED_TRACE(travel.x + travel.y);
    Drag({270, 480}, travel, 30);
    EXPECT_TRUE(SomeTileOnScreen());
    const BoardView::Rect& board = view->boardRect();
    const Vector2 at(glm::dot(vcam->transform().position(), vcam->transform().right()),
                     glm::dot(vcam->transform().position(), vcam->transform().up()));
    EXPECT_GE(at.x, board.min.x);
    EXPECT_LE(at.x, board.max.x);
    EXPECT_GE(at.y, board.min.y);
    EXPECT_LE(at.y, board.max.y + kHud * homeSize);
  }

  // Zoomed out again the whole board is back where the framing put it.
  Pinch(-2.f, 70);
  EXPECT_FLOAT_EQ(vcam->orthographicSize(), homeSize);
  EXPECT_LT(glm::distance(vcam->transform().position(), home), 1e-3f);
  EXPECT_TRUE(WholeBoardShown());
}

}  // namespace
}  // namespace hex_testing
