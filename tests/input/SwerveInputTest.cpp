// The swerve surface reports each drag step times its sensitivity, which level data gives per
// screen width.
#include "input/InputFixture.h"
#include "input/InputManager.h"
#include "platform/render/Screen.h"

#include <gtest/gtest.h>

using engine::Vector2;
using testing_support::GameInputTest;

namespace {

class SwerveInputTest : public GameInputTest {
 protected:
  void TearDown() override {
    GameInputTest::TearDown();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }
};

TEST_F(SwerveInputTest, ADragStepReportsItsPixelsTimesTheSensitivityPerScreenWidth) {
  engine::Screen::SetSize(1000, 1600);
  EditManagerScene([](nlohmann::json& doc) {
    ObjectById(doc, "swerve-area")["components"][2]["sensitivity"] = 2;
  });
  auto* root = BootWith("Swerve");
  EXPECT_FLOAT_EQ(root->inputManager->swerve->sensitivity, 2.f / 1000.f);

  Press({500, 800});
  DragTo({510, 800});  // 10 pixels on a 1000-pixel screen, sensitivity 2
  DragTo({505, 790});  // a step back and down from where the last one ended
  Lift({505, 790});
  const auto& e = recorder.events;
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].type, EventTypes::OnHoldStart);
  EXPECT_EQ(e[1].type, EventTypes::OnStationary);
  EXPECT_FLOAT_EQ(e[1].x, 0.02f);
  EXPECT_FLOAT_EQ(e[1].y, 0.f);
  EXPECT_FLOAT_EQ(e[2].x, -0.01f);
  EXPECT_FLOAT_EQ(e[2].y, -0.02f);
  EXPECT_EQ(e[3].type, EventTypes::OnHoldFinish);
  EXPECT_EQ(e[3].x, 0.f);
  EXPECT_EQ(e[3].y, 0.f);
  for (const auto& event : e) EXPECT_EQ(event.record, e[0].record);

  // A rotated or resized screen: the sensitivity stays per screen width, of the new width.
  engine::Screen::SetSize(500, 800);
  Step();
  recorder.events.clear();
  Press({250, 400});
  DragTo({260, 400});
  Lift({260, 400});
  ASSERT_EQ(e.size(), 3u);
  EXPECT_FLOAT_EQ(e[1].x, 0.04f) << "10 pixels of 500, sensitivity 2";
}

}  // namespace
