// The car board's camera fits the board to the screen at run time: on a 9:16 phone, a taller
// 9:19.5 one and a wide window, the whole lot and the cars on it show below the HUD, and the board
// fills the screen's width or the free height (it is not left small in the middle).
#include "cars/CarLevelWriter.h"
#include "core/MainManager.h"
#include "gameplay/cars/CarsFixture.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "ui/GamePanel.h"
#include "ui/MenuManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace cars_test {
namespace {

constexpr float kHudUnits = 150.f;  // the fit's default top reserve, in the HUD canvas's units

struct ScreenCase {
  const char* name;
  int width, height;
};

class BoardCameraFitTest : public CarsTest {
 protected:
  void TearDown() override {
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    CarsTest::TearDown();
  }
};

// A board of 8 x 14 cells, the largest the levels use, with cars in its far corners.
std::string LargeBoard() {
  const float x = 3.325f, z = 6.175f;
  cartools::Layout layout{"Large",
                          {{-x, z, cartools::Heading::North, 2},
                           {2.375f, z, cartools::Heading::East, 3},
                           {-x, -z + 0.475f, cartools::Heading::South, 2},
                           {-2.375f, -z, cartools::Heading::West, 3}},
                          {}};
  layout.boardWidth = 7.6f;
  layout.boardDepth = 13.3f;
  return cartools::WriteCarLevel(layout);
}

TEST_F(BoardCameraFitTest, TheWholeBoardShowsBelowTheHudOnEveryScreenShape) {
  Asset("levels/test/large.prefab", LargeBoard());
  PlayTemplate("levels/test/large.prefab");
  engine::Transform* plate = nullptr;
  for (auto* t : engine::FindObjectsOfType<engine::Transform>())
    if (t->gameObject().name() == "Ground") plate = t;
  ASSERT_NE(plate, nullptr);
  // The points that must show: the plate's corners, top and bottom, and every car's roof corners.
  std::vector<engine::Vector3> points;
  const engine::Vector3 c = plate->position(), h = plate->lossyScale() * 0.5f;
  for (float sx : {-1.f, 1.f})
    for (float sy : {-1.f, 1.f})
      for (float sz : {-1.f, 1.f})
        points.push_back(c + engine::Vector3(sx * h.x, sy * h.y, sz * h.z));
  for (int n = 1; n <= 4; ++n) {
    const engine::Transform& car = Car(n).transform();
    const float half = Car(n).gameObject().GetComponent<engine::BoxCollider>()->size().z * 0.5f;
    for (float sx : {-0.4f, 0.4f})
      for (float sz : {-half, half}) points.push_back(car.TransformPoint({sx, 0.3f, sz}));
  }

  const ScreenCase screens[] = {{"a 9:16 phone", 540, 960},
                                {"a 9:19.5 phone", 540, 1170},
                                {"a 9:19.5 phone at full resolution", 1080, 2340},
                                {"a wide window", 960, 540}};
  for (const ScreenCase& s : screens) {
    SCOPED_TRACE(s.name);
    engine::Screen::SetSize(s.width, s.height);
    Step();  // the fit follows the screen at the end of the frame
    const engine::Camera& camera = *engine::Camera::main();
    // The reserve grows with the HUD's canvas, so a HiDPI screen keeps as much of it clear.
    const float hudScale = Veltrane::Managers::MainManager::Instance()
                               ->MenuManager()
                               ->GamePanel()
                               ->GetComponentInParent<engine::Canvas>()
                               ->scaleFactor();
    const float top = 1.f - kHudUnits * hudScale / static_cast<float>(s.height);
    float x0 = 1, x1 = 0, y0 = 1, y1 = 0;
    for (const engine::Vector3& p : points) {
      const engine::Vector3 v = camera.WorldToViewportPoint(p);
      x0 = std::min(x0, v.x);
      x1 = std::max(x1, v.x);
      y0 = std::min(y0, v.y);
      y1 = std::max(y1, v.y);
    }
    EXPECT_GE(x0, 0.f);
    EXPECT_LE(x1, 1.f);
    EXPECT_GE(y0, 0.f);
    EXPECT_LE(y1, top) << "the board reaches under the HUD";
    EXPECT_TRUE(x1 - x0 > 0.9f || y1 - y0 > 0.85f * top)
        << "the board is left small: " << x1 - x0 << " of the width, " << y1 - y0
        << " of the height";
  }
}

}  // namespace
}  // namespace cars_test
