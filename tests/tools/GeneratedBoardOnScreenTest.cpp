// Generated boards of every shape on portrait phone screens, from the designed 9 by 16 to the
// tallest: the road and every car show whole below the HUD, a full board spans the screen's width
// or the height below the HUD, and a leaving car is off the screen before it is gone.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cars/LevelGenerator.h"
#include "core/MainManager.h"
#include "gameplay/cars/CarsFixture.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace cars_test {
namespace {

using Veltrane::Managers::MainManager;

struct FramingCase {
  const char* what;
  cartools::GeneratorOptions options;
  bool fills;  // false: a small board, shown no larger than the smallest frame
};
void PrintTo(const FramingCase& c, std::ostream* os) {
  *os << c.what;
}

// Screen pixels, origin at the bottom left.
struct ScreenBox {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  void Add(const engine::Vector3& world) {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  bool Within(float width, float height) const {
    return left >= 0 && bottom >= 0 && right <= width && top <= height;
  }
  bool Outside(float width, float height) const {
    return right < 0 || top < 0 || left > width || bottom > height;
  }
};

// A car's body from its lowest point to its roof lamp, standing at `centre` facing `forward`.
ScreenBox CarOnScreen(const cartools::ModelCar& car, cartools::Point2 centre,
                      cartools::Point2 forward) {
  ScreenBox box;
  for (float along : {-car.halfAlong, car.halfAlong})
    for (float across : {-car.halfAcross, car.halfAcross})
      for (float y : {-0.3f, 0.425f})
        box.Add({centre.x + forward.x * along + forward.z * across, y,
                 centre.z + forward.z * along - forward.x * across});
  return box;
}

class GeneratedBoardOnScreen : public CarsTest, public ::testing::WithParamInterface<FramingCase> {
 protected:
  // The lowest edge of the HUD (level title, moves left, settings button), in screen pixels.
  static float HudBottom() {
    auto* panel = MainManager::Instance()->MenuManager()->GamePanel();
    float bottom = static_cast<float>(engine::Screen::height());
    for (const engine::GameObject* o :
         {panel->MovePanel.get(), panel->settingsButton.get(), &panel->levelText->gameObject()})
      if (o->activeInHierarchy()) bottom = std::min(bottom, engine::RectOf(*o)->worldRect().y);
    return bottom;
  }

  static ScreenBox RoadOnScreen() {
    for (engine::MeshRenderer* r : engine::FindObjectsOfType<engine::MeshRenderer>())
      if (r->gameObject().name() == "Ground") {
        const engine::Vector3 at = r->transform().position(),
                              half = r->transform().lossyScale() * 0.5f;
        ScreenBox box;
        for (float dx : {-1.f, 1.f})
          for (float dy : {-1.f, 1.f})
            for (float dz : {-1.f, 1.f})
              box.Add({at.x + dx * half.x, at.y + dy * half.y, at.z + dz * half.z});
        return box;
      }
    ADD_FAILURE() << "no Ground in the level";
    return {};
  }
};

// The default screen back after a case, passed or not.
struct DefaultScreenAfter {
  ~DefaultScreenAfter() {
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }
};

TEST_P(GeneratedBoardOnScreen, ShowsWholeBelowTheHudAndCarsLeaveOffScreen) {
  const cartools::GeneratedLevel level = cartools::GenerateCarLevel(GetParam().options);
  Asset("levels/test/generated.prefab", level.json);
  PlayTemplate("levels/test/generated.prefab");
  const DefaultScreenAfter restore;
  // The designed phone, a 9 by 19.5 phone and the tallest shape the paths are made for, 9 by 21:
  // the camera and the canvas fit themselves again on the next frame.
  for (const auto& [w, h] :
       {std::pair{540, 960}, std::pair{390, 844}, std::pair{360, 840}, std::pair{1170, 2532}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::Screen::SetSize(w, h);
    Step(2);
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const float hud = HudBottom();
    ASSERT_LT(hud, height);  // the HUD is up

    const ScreenBox road = RoadOnScreen();
    EXPECT_TRUE(road.Within(width, hud))
        << "road from " << road.left << ", " << road.bottom << " to " << road.right << ", "
        << road.top << " on " << width << " x " << hud << " below the HUD";
    if (GetParam().fills) {
      EXPECT_TRUE(road.right - road.left >= 0.9f * width || road.top - road.bottom >= 0.85f * hud)
          << "road " << road.right - road.left << " x " << road.top - road.bottom << " on " << width
          << " x " << hud << " below the HUD";
    }

    for (const cartools::ModelCar& car : level.model.cars) {
      SCOPED_TRACE(car.id);
      EXPECT_TRUE(CarOnScreen(car, car.parked.centre, car.parked.forward).Within(width, hud));
      const cartools::Point2 end = car.path.back();
      const ScreenBox gone = CarOnScreen(car, end, car.parked.forward);
      EXPECT_TRUE(gone.Outside(width, height))
          << "at its path's end from " << gone.left << ", " << gone.bottom << " to " << gone.right
          << ", " << gone.top;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GeneratedBoardOnScreen,
    ::testing::Values(
        FramingCase{"three cars on 5 x 8", {.seed = 1, .cars = 3}, false},
        FramingCase{
            "thirty cars on 8 x 14",
            {.seed = 1041, .cars = 30, .minDepth = 12, .maxDepth = 14, .minWrongFirstTaps = 14},
            true},
        FramingCase{"a tall 5 x 20", {.seed = 2, .cars = 20, .columns = 5, .rows = 20}, true},
        FramingCase{"a wide 12 x 8", {.seed = 3, .cars = 20, .columns = 12, .rows = 8}, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace cars_test
