// The playground scenes played through their front door: the real game boots inside them with the
// playground's own scheme and level, and a finger drives it.
#include "input/CharacterMovement.h"
#include "input/SwerveMovement.h"
#include "levels/LevelEndZone.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

using engine::Vector2;
using engine::Vector3;

namespace {

class PlaygroundTest : public testing_support::GameTest {
 protected:
  // Loads the playground scene as the run's first scene and waits until its level is in place.
  void Play(const std::string& scene) {
    StartEngine();
    engine->scenes().buildList().Add(scene);
    engine->scenes().LoadSceneNow(scene);
    ASSERT_TRUE(StepUntil([&] {
      auto* root = engine::FindObjectOfType<Veltrane::Managers::MainManager>();
      return root && root->booted() && root->LastLoadedScenePrefab() &&
             !engine->scenes().GetSceneByName("LevelLoaderScene");
    }));
    Step(30);  // the iris opens
  }
  std::string LiveCamera() {
    const engine::VirtualCamera* live = engine::VirtualCamera::live();
    return live ? live->gameObject().name() : "<none>";
  }
  void Press(Vector2 p) {
    engine->input().QueuePointerDown(p);
    Step();
  }
  void DragTo(Vector2 p) {
    engine->input().QueuePointerMove(p);
    Step();
  }
  void Lift(Vector2 p) {
    engine->input().QueuePointerUp(p);
    Step();
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }
  Vector2 Centre() const {
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
  }
};

TEST_F(PlaygroundTest, CharacterWalksOnTheJoystickAndTheCamerasFollowTheLevelEvents) {
  Play("scenes/playground/Character.scene");
  auto* hero = engine::FindObjectOfType<CharacterMovement>();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(LiveCamera(), "IntroCam");
  EXPECT_FALSE(hero->canPlay);

  const Vector2 finger = Centre();
  Press(finger);  // the first hold starts the level: the chase camera takes over
  EXPECT_TRUE(hero->canPlay);
  EXPECT_EQ(LiveCamera(), "ChaseCam");

  const Vector3 start = hero->transform().position();
  DragTo(finger + Vector2(0, 75));  // the stick straight up the screen: walk toward +z
  StepSeconds(0.5f);
  const Vector3 walked = hero->transform().position() - start;
  EXPECT_NEAR(walked.x, 0.f, 0.05f);
  EXPECT_NEAR(walked.z, 2.f, 0.1f);  // four units a second at full stick
  EXPECT_TRUE(hero->anim->IsInState("Run"));

  // Left to below the lava, then up into it: the failure's camera watches.
  DragTo(finger + Vector2(-75, 0));
  StepSeconds(1.75f);
  EXPECT_NEAR(hero->transform().position().x, -7.f, 0.1f);
  DragTo(finger + Vector2(0, 75));
  auto* lava = engine::FindObjectOfType<Veltrane::Managers::Scene::LevelEndZone>();
  ASSERT_NE(lava, nullptr);
  ASSERT_TRUE(StepUntil([&] { return lava->ended(); }, 300));
  Step();
  EXPECT_EQ(LiveCamera(), "WatchCam");
  // The lost level stops the character, though the finger still holds the stick up.
  const Vector3 fallen = hero->transform().position();
  StepSeconds(0.5f);
  EXPECT_EQ(hero->transform().position(), fallen);
  EXPECT_FALSE(hero->anim->GetBool("Run"));
  Lift(finger + Vector2(0, 75));
  EXPECT_TRUE(StepUntil([&] {
    auto* root = Veltrane::Managers::MainManager::Instance();
    return root->MenuManager()->failPanel->gameObject().activeInHierarchy();
  }));
}

TEST_F(PlaygroundTest, SwerveSlidesTheRunnerSidewaysWithinItsLane) {
  Play("scenes/playground/Swerve.scene");
  auto* runner = engine::FindObjectOfType<SwerveMovement>();
  ASSERT_NE(runner, nullptr);
  const Vector2 finger = Centre();
  Press(finger);
  ASSERT_TRUE(runner->moving());

  // A quarter of the screen's width to the right: a quarter of the 6-unit slide.
  DragTo(finger + Vector2(engine::Screen::width() * 0.25f, 0));
  Step(2);
  EXPECT_LT(runner->transform().localEulerAngles().z, 359.f);  // leaning into the slide
  StepSeconds(0.5f);
  EXPECT_NEAR(runner->transform().position().x, 1.5f, 0.02f);
  // Far to the left: it stops at the lane's edge.
  DragTo(finger - Vector2(engine::Screen::width() * 0.5f, 0));
  DragTo({0, finger.y});
  StepSeconds(0.5f);
  EXPECT_NEAR(runner->transform().position().x, -2.4f, 0.02f);
  EXPECT_NEAR(engine::math::DeltaAngle(0.f, runner->transform().localEulerAngles().z), 0.f, 0.5f);
  Lift({0, finger.y});
}

TEST_F(PlaygroundTest, LoadedIntoARunningGameItSaysSoAndStartsNoSecondGame) {
  TemplateCatalogue(2);
  Boot();
  ASSERT_TRUE(WaitForLevel());
  engine::log::Capture log;
  const std::string scene = "scenes/playground/Character.scene";
  engine->scenes().buildList().Add(scene);
  engine->scenes().LoadScene(scene, engine::LoadSceneMode::Additive);
  Step(3);
  EXPECT_TRUE(log.Contains("the game is already running", engine::log::Level::Error));
  EXPECT_EQ(engine::FindObjectsOfType<Veltrane::Managers::MainManager>(true).size(), 1u);
  EXPECT_EQ(Catalogue().CatalogueSize(), 2);  // still the game's own catalogue
}

}  // namespace
