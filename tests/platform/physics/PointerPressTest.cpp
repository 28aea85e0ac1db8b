#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"
#include "support/FullScreenImage.h"

#include <string>
#include <vector>

using engine::Vector2;
using engine::Vector3;
using testing_support::EngineTest;

namespace {

std::vector<std::string> presses;

class PressRecorder : public engine::Behaviour {
 public:
  void OnPointerPress() override { presses.push_back(name()); }
};

// A board seen from above by the main camera, with two pressable pieces and a wall between
// the camera and one of them.
class PointerPressTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    presses.clear();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::kMainCameraTag);
    cam->transform().SetPosition({0, 10, 0});
    cam->transform().SetEulerAngles({90, 0, 0});  // looking straight down
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    car = Piece("car", {0, 0, 0});
    hidden = Piece("hidden", {3, 0, 0});
    Piece("roof", {3, 3, 0}, false)->SetLayer(engine::LayerMask::kIgnoreRaycastLayer);
  }
  engine::GameObject* Piece(const char* name, Vector3 at, bool pressable = true) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<engine::BoxCollider>();
    if (pressable) go->AddComponent<PressRecorder>();
    return go;
  }
  // With `overUI`, a full-screen image that takes pointer rays covers the board for the press.
  void Press(Vector3 world, bool overUI = false) {
    engine::GameObject* canvas = overUI ? testing_support::MakeFullScreenImage() : nullptr;
    const Vector3 p = camera->WorldToScreenPoint(world);
    engine->input().QueuePointerDown(Vector2(p));
    Step();
    engine->input().QueuePointerUp(Vector2(p));
    Step();
    if (canvas) engine::DestroyImmediate(canvas);
  }
  engine::Camera* camera = nullptr;
  engine::GameObject* car = nullptr;
  engine::GameObject* hidden = nullptr;
};

}  // namespace

TEST_F(PointerPressTest, APressReachesTheBehavioursOfTheObjectHit) {
  car->AddComponent<PressRecorder>();  // every behaviour on the object hears it
  Press({0, 0, 0});
  EXPECT_EQ(presses, (std::vector<std::string>{"car", "car"}));

  // A collider on the ignore-raycast layer does not stop the press.
  presses.clear();
  Press({3, 0, 0});
  EXPECT_EQ(presses, (std::vector<std::string>{"hidden"}));

  // Empty board, or a disabled behaviour: nothing.
  presses.clear();
  Press({-3, 0, 0});
  hidden->GetComponent<PressRecorder>()->SetEnabled(false);
  Press({3, 0, 0});
  EXPECT_TRUE(presses.empty());
}

TEST_F(PointerPressTest, APressOverUIOrWithoutAMainCameraDoesNotReachTheWorld) {
  Press({0, 0, 0}, true);
  EXPECT_TRUE(presses.empty());
  Press({0, 0, 0}, false);
  EXPECT_EQ(presses.size(), 1u);
  camera->gameObject().SetTag(engine::kUntagged);
  Press({0, 0, 0});
  EXPECT_EQ(presses.size(), 1u);
}
