// The board camera's one-finger pan and two-finger pinch zoom on a hex board, and how both keep
// taps away from the tiles while they last.
#include "camera/MoveCam.h"
#include "camera/PinchZoom.h"
#include "gameplay/hex/HexFixture.h"
#include "gameplay/hex/HexaTile.h"
#include "gameplay/hex/TileDetector.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/FullScreenImage.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace hex_testing {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 1.f / 60.f;
constexpr float kStartSize = 2.f;

class BoardCameraTest : public HexTest {
 protected:
  void SetUp() override {
    HexTest::SetUp();
    BootGame();
    // The real camera shows the live virtual camera at once.
    engine::GameObject* main = engine::GameObject::Create("Main Camera");
    main->SetTag(engine::kMainCameraTag);
    main->AddComponent<engine::Camera>()->orthographic = true;
    main->AddComponent<engine::CameraBrain>()->defaultBlend = 0.f;

    // The board's virtual camera carries the detector and both gesture behaviours.
    engine::GameObject* go = engine::GameObject::Create("Board VCam");
    go->transform().SetPosition({0, 10, 0});
    go->transform().SetEulerAngles({90, 0, 0});
    vcam = go->AddComponent<engine::VirtualCamera>();
    vcam->SetOrthographicSize(kStartSize);
    detector = go->AddComponent<TileDetector>();
    detector->layerMask = engine::LayerMask::GetMask(kTileLayer);
    moveCam = go->AddComponent<MoveCam>();
    pinch = go->AddComponent<PinchZoom>();
    pinch->moveCam = moveCam;

    tile = MakeTile({0, 0, 0}, 0, nullptr);
    MakeGaps();
    Step();
    tileScreen = ScreenOf(tile->transform().position());
  }

  Vector2 ScreenOf(const Vector3& world) const {
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  Vector3 CameraAt() const { return vcam->transform().position(); }
  // The camera's travel since `from`, in its own axes.
  Vector3 LocalTravel(const Vector3& from) const {
    return vcam->transform().InverseTransformDirection(CameraAt() - from);
  }
  // Between cases of a table: fingers up, the tile at rest, the camera back where it started.
  void Reset() {
    for (const engine::Touch& t : engine->input().touches())
      Touch(t.fingerId, t.position, engine::TouchPhase::Ended);
    StepSeconds(1.2f);
    vcam->transform().SetPosition({0, 10, 0});
    vcam->SetOrthographicSize(kStartSize);
    moveCam->allowMouseButtonInput = true;
    Step();
    ASSERT_TRUE(detector->canclick);
    ASSERT_FALSE(tile->up);
  }
  void Touch(int finger, Vector2 at, engine::TouchPhase phase) {
    engine->input().QueueTouch(finger, at, phase);
  }

  engine::VirtualCamera* vcam = nullptr;
  TileDetector* detector = nullptr;
  MoveCam* moveCam = nullptr;
  PinchZoom* pinch = nullptr;
  HexaTile* tile = nullptr;
  Vector2 tileScreen{0, 0};
};

TEST_F(BoardCameraTest, ADragPastTheThresholdPansAgainstTheFingerAndATapDoesNot) {
  struct Case {
    const char* what;
    float travel;  // pixels to the right, in one move
    bool allowed;  // allowMouseButtonInput
    bool pans;
  };
  for (const Case& c :
       {Case{"a tap that wobbles", 30.f, true, false},
        Case{"just short of the threshold", 79.f, true, false}, Case{"a drag", 120.f, true, true},
        Case{"a drag with panning switched off", 120.f, false, false}}) {
    SCOPED_TRACE(c.what);
    Reset();
    moveCam->allowMouseButtonInput = c.allowed;
    engine::log::Capture log;
    const Vector3 start = CameraAt();

    engine->input().QueuePointerDown(tileScreen);
    Step();
    engine->input().QueuePointerMove(tileScreen + Vector2(c.travel, 0));
    Step();
    EXPECT_EQ(moveCam->isMoving, c.pans);
    EXPECT_EQ(detector->canclick, !c.pans);
    if (c.pans) {
      // The first step carries the whole travel since the press.
      const float first = c.travel * moveCam->moveSpeed * kFrame;
      const Vector3 moved = LocalTravel(start);
      EXPECT_NEAR(moved.x, -first, 1e-3f);
      EXPECT_NEAR(moved.y, 0.f, 1e-4f);
      EXPECT_NEAR(moved.z, 0.f, 1e-4f);
      // Later steps carry only the travel since the last step.
      engine->input().QueuePointerMove(tileScreen + Vector2(c.travel, 10.f));
      Step();
      EXPECT_NEAR(LocalTravel(start).y, -10.f * moveCam->moveSpeed * kFrame, 1e-3f);
      EXPECT_NEAR(LocalTravel(start).x, -first, 1e-3f);
    } else {
      EXPECT_EQ(CameraAt(), start);
    }
    EXPECT_EQ(log.Count("HOWW"), c.pans ? 1u : 0u);

    engine->input().QueuePointerUp(engine->input().pointerPosition());
    Step();
    EXPECT_FALSE(moveCam->isMoving);
    EXPECT_EQ(tile->up, !c.pans) << "the release reaches the tile only after a tap";
    if (c.pans) {
      StepSeconds(0.1f);
      EXPECT_FALSE(detector->canclick);
      StepSeconds(0.15f);
      EXPECT_TRUE(detector->canclick) << "taps come back 0.2 s after the release";
    }
  }
}

TEST_F(BoardCameraTest, APressOverTheInterfaceSelectsNoTileAndADragThereStillPans) {
  // A full-screen panel over the board, as a HUD would be.
  testing_support::MakeFullScreenImage();
  Step();

  const Vector3 start = CameraAt();
  TapScreen(tileScreen);
  EXPECT_FALSE(tile->up);
  EXPECT_EQ(CameraAt(), start);
  EXPECT_TRUE(detector->canclick);

  // The pan reads the raw pointer: a drag that starts on the panel moves the board all the same,
  // and its release is still kept from the tiles.
  engine->input().QueuePointerDown(tileScreen);
  Step();
  EXPECT_TRUE(engine->input().pointerOverUI());
  engine->input().QueuePointerMove(tileScreen + Vector2(0, 200.f));
  Step();
  EXPECT_TRUE(moveCam->isMoving);
  EXPECT_NEAR(LocalTravel(start).y, -200.f * moveCam->moveSpeed * kFrame, 1e-3f);
  engine->input().QueuePointerUp(tileScreen + Vector2(0, 200.f));
  Step();
  EXPECT_FALSE(tile->up);
  StepSeconds(0.25f);
  EXPECT_TRUE(detector->canclick);
}

TEST_F(BoardCameraTest, PinchingZoomsAsARateAndStopsAtTheLimits) {
  struct Case {
    const char* what;
    float spreadPerFrame;  // pixels each finger moves outward per frame (negative: inward)
    float bound;
  };
  for (const Case& c : {Case{"spreading zooms in down to the minimum", 20.f, 1.f},
                        Case{"pinching zooms out up to the maximum", -4.f, 5.f}}) {
    SCOPED_TRACE(c.what);
    Reset();
    const Vector2 centre = tileScreen;
    Vector2 a = centre - Vector2(300, 0), b = centre + Vector2(300, 0);
    Touch(0, a, engine::TouchPhase::Began);
    Touch(1, b, engine::TouchPhase::Began);
    Step();
    EXPECT_TRUE(moveCam->ZOOM);
    EXPECT_FALSE(detector->canclick);
    EXPECT_FLOAT_EQ(pinch->initialPinchDistance, 600.f);
    EXPECT_FLOAT_EQ(vcam->orthographicSize(), kStartSize) << "the frame a pinch begins";

    // One moved frame: the size changes by the distance gained times speed and frame time.
    a.x -= c.spreadPerFrame;
    b.x += c.spreadPerFrame;
    Touch(0, a, engine::TouchPhase::Moved);
    Touch(1, b, engine::TouchPhase::Moved);
    Step();
    const float expected = kStartSize - 2.f * c.spreadPerFrame * pinch->zoomSpeed * kFrame;
    EXPECT_NEAR(vcam->orthographicSize(), expected, 1e-4f);

    // Held still, the size stays; moving again keeps zooming the same way, never past the bound.
    Step(5);
    EXPECT_NEAR(vcam->orthographicSize(), expected, 1e-4f);
    for (int frame = 0; frame < 2000 && vcam->orthographicSize() != c.bound; ++frame) {
      a.x -= c.spreadPerFrame;
      b.x += c.spreadPerFrame;
      Touch(0, a, engine::TouchPhase::Moved);
      Touch(1, b, engine::TouchPhase::Moved);
      Step();
      ASSERT_GE(vcam->orthographicSize(), pinch->minOrthoSize);
      ASSERT_LE(vcam->orthographicSize(), pinch->maxOrthoSize);
    }
    EXPECT_EQ(vcam->orthographicSize(), c.bound);
    Touch(0, a + Vector2(-1, 0), engine::TouchPhase::Moved);
    Step();
    EXPECT_EQ(vcam->orthographicSize(), c.bound) << "the bound holds";
  }
}

TEST_F(BoardCameraTest, LiftingOneFingerEndsThePinchAndTapsComeBackAfterAFifthOfASecond) {
  const Vector3 start = CameraAt();
  const Vector2 a = tileScreen - Vector2(200, 0), b = tileScreen + Vector2(200, 0);
  // The primary pointer follows the first finger, as on a phone; during the pinch it never pans.
  engine->input().QueuePointerDown(a);
  Touch(0, a, engine::TouchPhase::Began);
  Touch(1, b, engine::TouchPhase::Began);
  Step();
  engine->input().QueuePointerMove(a - Vector2(150, 0));
  Touch(0, a - Vector2(150, 0), engine::TouchPhase::Moved);
  Step();
  EXPECT_TRUE(moveCam->ZOOM);
  EXPECT_FALSE(moveCam->isMoving);
  EXPECT_EQ(CameraAt(), start);

  Touch(1, b, engine::TouchPhase::Ended);
  Step(2);  // the lifted finger leaves the list a frame after it ends
  EXPECT_FALSE(moveCam->ZOOM);
  EXPECT_FALSE(detector->canclick);
  StepSeconds(0.1f);
  EXPECT_FALSE(detector->canclick);
  StepSeconds(0.15f);
  EXPECT_TRUE(detector->canclick);
}

}  // namespace
}  // namespace hex_testing
