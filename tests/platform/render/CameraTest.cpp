/*
 * Checks how the main camera is chosen and how points and rays convert between world and screen.
 * The fixture fixes the screen at 800 x 600 so that expected pixels can be worked out by hand, and
 * each test builds its cameras through the engine's own objects.
 */
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

using engine::Camera;
using engine::Vector2;
using engine::Vector3;
using testing_support::EngineTest;

namespace {

class CameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(800, 600);
  }
  void TearDown() override {
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    EngineTest::TearDown();
  }
  Camera* MakeCamera(bool orthographic, Vector3 position, Vector3 euler) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag(engine::kMainCameraTag);
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = orthographic;
    cam->orthographicSize = 4.f;
    return cam;
  }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps, const char* what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

}  // namespace

TEST_F(CameraTest, MainCameraIsTheLiveOneTaggedMainCamera) {
  // This camera is live but has no tag yet, so it must not count as the main one.
  auto* other = engine::GameObject::Create("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* cam = MakeCamera(false, {0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), cam);
  cam->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  other->gameObject().SetTag(engine::kMainCameraTag);
  EXPECT_EQ(Camera::main(), other);
}

TEST_F(CameraTest, ScreenPointsFollowTheViewAndItsProjection) {
  struct Case {
    const char* what;
    bool orthographic;
    Vector3 world;
    Vector3 screen;
  };
  // A camera at (0, 0, -10) looking along +Z; 800 x 600 pixels, 60 degrees vertical view,
  // orthographic half-height 4.
  const float perspHalfH = 10.f * std::tan(30.f * engine::math::kDeg2Rad);
  // At depth 10 the half-height is 10 * tan(30°), about 5.77, which lands on y = 600; times
  // 800/600 it is about 7.70 and lands on x = 800. The orthographic view shows 8 units over 600
  // pixels, so 75 pixels per unit: 2 units give 150 at any depth. Screen z is the distance from
  // the camera, so world z 90 gives 100.
  const Case cases[] = {
      {"centre", false, {0, 0, 0}, {400, 300, 10}},
      {"top edge at depth 10", false, {0, perspHalfH, 0}, {400, 600, 10}},
      {"right edge at depth 10", false, {perspHalfH * 800.f / 600.f, 0, 0}, {800, 300, 10}},
      {"orthographic corner", true, {-4.f * 800.f / 600.f, -4, 5}, {0, 0, 15}},
      {"orthographic depth does not shrink", true, {2, 2, 90}, {400 + 150, 300 + 150, 100}},
  };
  for (const Case& c : cases) {
    Camera* cam = MakeCamera(c.orthographic, {0, 0, -10}, {0, 0, 0});
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f, c.what);
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, 1e-3f, c.what);
    engine::DestroyImmediate(&cam->gameObject());
  }
}

TEST_F(CameraTest, ScreenRaysRoundTripThroughWorldPoints) {
  for (bool orthographic : {false, true}) {
    // A turned, raised camera looking down at the board.
    Camera* cam = MakeCamera(orthographic, {3, 12, -7}, {55, 20, 0});
    for (Vector2 pixel : {Vector2(400, 300), Vector2(13, 580), Vector2(790, 7)}) {
      const engine::Ray ray = cam->ScreenPointToRay(pixel);
      EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
      // All points along a ray must project back onto the pixel it was made from, near or far.
      for (float along : {1.f, 8.f, 30.f}) {
        const Vector3 screen = cam->WorldToScreenPoint(ray.GetPoint(along));
        EXPECT_NEAR(screen.x, pixel.x, 2e-2f) << orthographic;
        EXPECT_NEAR(screen.y, pixel.y, 2e-2f) << orthographic;
      }
      // The ray starts on the near plane.
      EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane, 1e-4f);
    }
    engine::DestroyImmediate(&cam->gameObject());
  }
}
