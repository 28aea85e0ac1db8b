// The camera set of a level read from level data: the play camera at LevelStart, the failure
// camera at LevelFail; and the board camera's gestures wired from the same data.
#include "camera/CameraSystem.h"
#include "camera/MoveCam.h"
#include "camera/PinchZoom.h"
#include "core/events/EventRunner.h"
#include "gameplay/hex/TileDetector.h"
#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fixture builds a level prefab as JSON text, boots the game on it and keeps the CameraSystem
// it finds once the level is up. SetUp stops with a fatal failure when the level does not arrive,
// no CameraSystem exists or the set does not hold six cameras, so the tests can index Vcams up to
// 5 unchecked.
class CameraSystemTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    TemplateCatalogue(1);
    // Six cameras under a level root; the level's own set-up leaves 0 and 2 on.
    std::string objects =
        R"({ "id": "root", "name": "Level 0", "components": [ { "type": "LevelPrefab" },
             { "type": "CameraSystem", "Vcams": [)";
    // These references name ids whose objects only follow further down in the text, so both loops
    // must build the same "cam-0" to "cam-5". The comma goes in front of each entry but the first,
    // which keeps the JSON valid.
    for (int i = 0; i < 6; ++i)
      objects += (i ? ", " : "") + std::string(R"({ "ref": "cam-)") + std::to_string(i) +
                 R"(", "component": "VirtualCamera" })";
    objects += "] } ] }";
    for (int i = 0; i < 6; ++i)
      objects += R"(, { "id": "cam-)" + std::to_string(i) + R"(", "name": "Cam )" +
                 std::to_string(i) + R"(", "parent": "root", "active": )" +
                 (i == 0 || i == 2 ? "true" : "false") +
                 R"(, "components": [ { "type": "VirtualCamera" } ] })";
    // This camera is a child of the level root but is not listed in Vcams, so the indices 0 to 5
    // stay those of the plain cameras. Its PinchZoom refers back to the MoveCam on the same
    // object.
    objects += R"(, { "id": "board-cam", "name": "Board VCam", "parent": "root",
        "components": [ { "type": "VirtualCamera" }, { "type": "TileDetector" },
          { "type": "MoveCam", "moveSpeed": 7, "allowMouseButtonInput": false },
          { "type": "PinchZoom", "zoomSpeed": 0.5, "minOrthoSize": 2, "maxOrthoSize": 6,
            "moveCam": { "ref": "board-cam", "component": "MoveCam" } } ] })";
    Asset("levels/test/0.prefab", "{ \"objects\": [ " + objects + " ] }");
    Boot();
    ASSERT_TRUE(WaitForLevel());
    system = engine::FindObjectOfType<CameraSystem>();
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->Vcams.size(), 6u);
  }

  // Indices come out in ascending order, so a test can compare the result with a literal list. It
  // reads each object's own active flag.
  std::vector<int> Active() const {
    std::vector<int> on;
    for (size_t i = 0; i < system->Vcams.size(); ++i)
      if (system->Vcams[i]->gameObject().activeSelf()) on.push_back(static_cast<int>(i));
    return on;
  }

  CameraSystem* system = nullptr;
};

TEST_F(CameraSystemTest, LevelStartMakesTheSecondCameraLiveAndLevelFailTheSixth) {
  // The prefab left 0 and 2 on and 1 off, so {1} shows both that the second camera was switched on
  // and that the others were switched off.
  EXPECT_EQ(Active(), std::vector<int>{1});
  EXPECT_EQ(engine::VirtualCamera::live(), system->Vcams[1].get());

  Veltrane::Managers::Events::EventRunner::LevelFail();
  EXPECT_EQ(Active(), std::vector<int>{5});
  EXPECT_EQ(engine::VirtualCamera::live(), system->Vcams[5].get());

  system->ChangeCamera(6);
  EXPECT_TRUE(Active().empty()) << "an index past the set leaves every camera off";
  system->ChangeCamera(-1);
  EXPECT_TRUE(Active().empty());
}

TEST_F(CameraSystemTest, TheBoardGesturesAreReadFromLevelDataAndFindTheirNeighbours) {
  auto* move = engine::FindObjectOfType<MoveCam>();
  auto* pinch = engine::FindObjectOfType<PinchZoom>();
  ASSERT_NE(move, nullptr);
  ASSERT_NE(pinch, nullptr);
  EXPECT_FLOAT_EQ(move->moveSpeed, 7.f);
  EXPECT_FALSE(move->allowMouseButtonInput);
  // The level data gives no touchMoveThreshold, so 80 is the component's own default, unlike the
  // values around it.
  EXPECT_FLOAT_EQ(move->touchMoveThreshold, 80.f);
  EXPECT_FLOAT_EQ(pinch->zoomSpeed, 0.5f);
  EXPECT_FLOAT_EQ(pinch->minOrthoSize, 2.f);
  EXPECT_FLOAT_EQ(pinch->maxOrthoSize, 6.f);
  EXPECT_EQ(pinch->moveCam.get(), move);
  for (engine::Behaviour* b :
       {static_cast<engine::Behaviour*>(move), static_cast<engine::Behaviour*>(pinch)})
    EXPECT_NE(b->GetComponent<TileDetector>(), nullptr);
  // The JSON sets neither virtualCamera nor tileDetector on the two gestures; they must end up
  // pointing at the components beside them on the same object.
  EXPECT_EQ(move->virtualCamera.get(), move->GetComponent<engine::VirtualCamera>());
  EXPECT_EQ(pinch->virtualCamera.get(), pinch->GetComponent<engine::VirtualCamera>());
  EXPECT_EQ(move->tileDetector.get(), move->GetComponent<TileDetector>());
  EXPECT_EQ(pinch->tileDetector.get(), pinch->GetComponent<TileDetector>());
}

}  // namespace
