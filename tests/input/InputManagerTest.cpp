// The input manager turns on the surface the game settings' scheme names, and a level of a game
// with a scheme waits for the first press.
#include "input/InputFixture.h"
#include "input/InputManager.h"
#include "platform/object/GameObject.h"
#include "ui/TutorialPanel.h"

#include <gtest/gtest.h>

using engine::Vector2;
using testing_support::GameInputTest;
using Veltrane::Managers::MainManager;

namespace {

constexpr Vector2 kFinger{270, 400};

TEST_F(GameInputTest, ALevelOfAJoystickGameStartsOnTheFirstHoldAndNotBefore) {
  MainManager* root = BootWith("Joystick");
  TutorialPanel& hints = *root->MenuManager()->tutorialPanel;
  Step(120);
  EXPECT_EQ(watcher.started, 0);
  EXPECT_TRUE(hints.gameObject().activeInHierarchy());
  ASSERT_EQ(hints.TutorialId(), 5);
  EXPECT_TRUE(hints.tutorialPanels[5]->activeSelf());  // "Drag to move"

  Press(kFinger);
  EXPECT_EQ(watcher.started, 1);
  EXPECT_FALSE(hints.gameObject().activeInHierarchy());
  Lift(kFinger);
  Press(kFinger);
  Lift(kFinger);
  EXPECT_EQ(watcher.started, 1);  // a second press starts nothing more
}

struct SchemeCase {
  const char* controllerType;
  const char* surface;  // the object of the surface in use; "" for none
};

class InputSchemeTest : public GameInputTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(InputSchemeTest, TurnsOnTheSurfaceItsSchemeNamesAndOffTheOthers) {
  const SchemeCase c = GetParam();
  MainManager* root = BootWith(c.controllerType);
  auto& input = *root->inputManager;
  const std::string surface = c.surface;
  EXPECT_EQ(input.joystick->gameObject().activeInHierarchy(), surface == "Joystick");
  EXPECT_EQ(input.swerve->gameObject().activeInHierarchy(), surface == "SwerveArea");
  if (surface.empty()) {
    EXPECT_EQ(input.controlSystem.get(), nullptr);
  } else {
    ASSERT_NE(input.controlSystem.get(), nullptr);
    EXPECT_EQ(input.controlSystem->gameObject().name(), surface);
  }

  Press(kFinger);
  // Without a surface the press is the world's (a car's tap); with one it is the first hold.
  EXPECT_EQ(engine->input().pointerOverUI(), !surface.empty());
  EXPECT_EQ(recorder.events.size(), surface.empty() ? 0u : 1u);
  EXPECT_EQ(watcher.started, 1);
}

INSTANTIATE_TEST_SUITE_P(Schemes, InputSchemeTest,
                         ::testing::Values(SchemeCase{"None", ""}, SchemeCase{"Tap", "SwerveArea"},
                                           SchemeCase{"Swerve", "SwerveArea"},
                                           SchemeCase{"HorizontalSwerve", "SwerveArea"},
                                           SchemeCase{"Joystick", "Joystick"}),
                         [](const auto& info) { return std::string(info.param.controllerType); });

}  // namespace
