// The debug overlay of the shipped manager scene: closed at first, F3 opens it with the frame rate
// and the level lines and closes it again; asked for at start (the command line's --debug), it
// opens with the game.
#include "debug/DebugOverlay.h"
#include "debug/FPSText.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

using Veltrane::Utility::Debugger::DebugOverlay;

namespace {

class DebugOverlayInGameTest : public testing_support::GameTest {
 protected:
  void TearDown() override {
    GameTest::TearDown();
    DebugOverlay::OpenAtStart(false);
  }
  DebugOverlay& Overlay() { return *engine::FindObjectOfType<DebugOverlay>(); }
  std::string Line(const char* name) {
    for (const auto& text : Overlay().canvas->texts)
      if (text && text->gameObject().name() == name) return std::string(text->text());
    return "<no line " + std::string(name) + ">";
  }
  void PressF3() {
    engine->input().QueueKeyDown(engine::Key::F3);
    Step();
  }
};

TEST_F(DebugOverlayInGameTest, F3OpensItWithTheFrameRateAndTheLevelAndClosesIt) {
  TemplateCatalogue(1);
  Boot();
  ASSERT_TRUE(WaitForLevel());
  EXPECT_FALSE(Overlay().isOpen());
  auto* fps = engine::FindObjectOfType<Veltrane::Utility::FPSText>(true);
  ASSERT_NE(fps, nullptr);
  EXPECT_FALSE(fps->isActiveAndEnabled());  // no work while closed

  PressF3();
  ASSERT_TRUE(Overlay().isOpen());
  Step(200);  // the smoothed rate settles at the frame rate
  EXPECT_EQ(fps->fpsText->text(), "60");
  EXPECT_EQ(Line("LevelLine"), "Level 1: Level 0");
  EXPECT_EQ(Line("ClockLine"), "Time scale 1.00");
  EXPECT_EQ(Line("FrameLine"), "Frame 16.7 ms");

  // It only shows: a press on its lines is the game's.
  engine->input().QueuePointerDown({40, 40});
  Step();
  EXPECT_FALSE(engine->input().pointerOverUI());
  engine->input().QueuePointerUp({40, 40});
  Step();

  PressF3();
  EXPECT_FALSE(Overlay().isOpen());
  Step();
  EXPECT_FALSE(engine->input().GetKeyDown(engine::Key::F3));  // a press counts for one frame
  EXPECT_FALSE(Overlay().isOpen());
}

TEST_F(DebugOverlayInGameTest, AskedForAtStartItOpensWithTheGame) {
  DebugOverlay::OpenAtStart(true);
  TemplateCatalogue(1);
  Boot();
  EXPECT_TRUE(Overlay().isOpen());
}

}  // namespace
