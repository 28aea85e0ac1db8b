#include "core/events/EventRunner.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/MenuFixture.h"

#include <cmath>

using Veltrane::Managers::Events::BoolArgs;

namespace {

class IrisTest : public testing_support::MenuTest {
 protected:
  LooneyToonsScript& Iris() { return *Menu().loadingPanel->looneyToons; }
  float Width() { return Iris().looneyToonsTransition->sizeDelta().x; }
};

TEST_F(IrisTest, OpensOnTheFirstLevelToTheOpenWidthTheSceneGives) {
  Boot();
  // Closed from the start, with the scene's width kept as the open width.
  EXPECT_FLOAT_EQ(Width(), 0.f);
  EXPECT_EQ(Iris().openWidth(), 2500.f);
  ASSERT_TRUE(WaitForLevel());
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Width(), Iris().openWidth());
  // The graphic keeps its round shape: the height follows the width.
  EXPECT_FLOAT_EQ(Iris().looneyToonsTransition->sizeDelta().y, Width());
}

// The menu canvas is laid out for 540 x 960 and scaled to the screen: the opening lives in canvas
// units, so it follows the canvas's shape, not its pixels.
TEST_F(IrisTest, TheOpenWidthFollowsTheShapeOfTheCanvas) {
  BootToLevel();
  StepSeconds(0.6);
  const float open = Iris().openWidth();
  ASSERT_FLOAT_EQ(Width(), open);
  // A window twice as large of the same shape (F11 on a larger screen): the same canvas, scaled.
  engine::Screen::SetSize(engine::Screen::kDefaultWidth * 2, engine::Screen::kDefaultHeight * 2);
  Step();
  EXPECT_FLOAT_EQ(Iris().openWidth(), open);
  // A taller one: the canvas grows to 540 x 1168.6 units, and the opening with its diagonal, at
  // once.
  engine::Screen::SetSize(1170, 2532);
  Step();
  const float taller = open * std::hypot(540.f, 2532.f * 540.f / 1170.f) / std::hypot(540.f, 960.f);
  EXPECT_NEAR(Iris().openWidth(), taller, 0.5f);
  EXPECT_FLOAT_EQ(Width(), Iris().openWidth());
  // Resized while it opens, the opening ends at the new width.
  Iris().CloseTheCircle(0.5f, true);
  StepSeconds(0.6);
  Iris().OpenTheCircle(0.5f);
  StepSeconds(0.2);
  engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Iris().openWidth(), open);
  EXPECT_FLOAT_EQ(Width(), open);
}

TEST_F(IrisTest, AClosedIrisRaisesItsReloadEventOnceInRealTime) {
  struct Case {
    bool finishGame;
    int finish, restart;
  };
  BootToLevel();
  for (const Case& c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
    SCOPED_TRACE(c.finishGame);
    reloads = {};
    watcher.started = watcher.loaderLeft = 0;
    engine::Time::SetTimeScale(0.f);  // paused: the iris still closes
    Iris().CloseTheCircle(0.5f, c.finishGame);
    StepSeconds(0.4);
    EXPECT_GT(Width(), 0.f);
    EXPECT_LT(Width(), Iris().openWidth());
    EXPECT_EQ(reloads.finish + reloads.restart, 0);
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(Width(), 0.f);
    EXPECT_EQ(reloads.finish, c.finish);
    EXPECT_EQ(reloads.restart, c.restart);
    StepSeconds(1.0);  // and only once
    EXPECT_EQ(reloads.finish + reloads.restart, 1);
    engine::Time::SetTimeScale(1.f);
    ASSERT_TRUE(WaitForLevel());  // the reload went through and the iris opens again
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Width(), Iris().openWidth());
  }
}

TEST_F(IrisTest, OpeningDuringACloseCallsTheReloadOff) {
  BootToLevel();
  Iris().CloseTheCircle(0.5f, true);
  StepSeconds(0.25);
  const float halfway = Width();
  Iris().OpenTheCircle(0.5f);
  Step();
  EXPECT_GT(Width(), halfway);  // turned back from where it was
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(Width(), Iris().openWidth());
  EXPECT_EQ(reloads.finish + reloads.restart, 0);
}

TEST_F(IrisTest, ClosingDuringAnOpeningGoesOnToZeroAndRaises) {
  BootToLevel();
  Iris().CloseTheCircle(0.2f, false);
  StepSeconds(0.3);
  ASSERT_EQ(reloads.restart, 1);
  Iris().OpenTheCircle(0.5f);
  StepSeconds(0.2);
  EXPECT_GT(Width(), 0.f);
  Iris().CloseTheCircle(0.5f, true);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Width(), 0.f);
  EXPECT_EQ(reloads.finish, 1);
}

TEST_F(IrisTest, TheLoadingPanelClosesForARestartUnlessToldToFinish) {
  struct Case {
    const char* what;
    std::unique_ptr<Veltrane::Managers::Events::EventArgs> args;
    int finish;
  };
  Case cases[] = {{"true", std::make_unique<BoolArgs>(true), 1},
                  {"false", std::make_unique<BoolArgs>(false), 0},
                  {"none", nullptr, 0},
                  {"other kind", std::make_unique<Veltrane::Managers::Events::IntArgs>(1), 0}};
  BootToLevel();
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    reloads = {};
    watcher.started = watcher.loaderLeft = 0;
    Menu().loadingPanel->Appear(c.args.get());
    StepSeconds(Menu().loadingPanel->appearTime + 0.1);
    EXPECT_EQ(reloads.finish, c.finish);
    EXPECT_EQ(reloads.restart, 1 - c.finish);
    ASSERT_TRUE(WaitForLevel());  // the reload's LoadSceneFinish opens the iris again
  }
}

// The game's name is what a player sees while the iris covers the screen: through the whole first
// second of a launch, and again as the iris closes for the next level; never once it is open.
TEST_F(IrisTest, TheTitleShowsOnlyWhileTheIrisCoversTheScreen) {
  Boot();
  const engine::Text* title = nullptr;
  for (auto* text : engine::FindObjectsOfType<engine::Text>(true))
    if (text->text() == "Veltrane") title = text;
  ASSERT_NE(title, nullptr);
  const auto alpha = [&] {
    return title->gameObject().activeInHierarchy()
               ? engine::CanvasGroup::EffectiveAlpha(title->gameObject())
               : 0.f;
  };
  for (int frame = 0; frame < 50; ++frame, Step()) {
    ASSERT_FALSE(Iris().fullyOpen());
    ASSERT_FLOAT_EQ(alpha(), 1.f) << "frame " << frame;
  }
  ASSERT_TRUE(WaitForLevel());
  Step(3);  // a small opening: the title is already gone
  EXPECT_FALSE(Iris().fullyOpen());
  EXPECT_FLOAT_EQ(alpha(), 0.f);
  StepSeconds(0.6);
  ASSERT_TRUE(Iris().fullyOpen());
  EXPECT_FALSE(title->gameObject().activeInHierarchy());
  // Closing for the next level: still hidden while most of the screen shows, full once closed.
  Iris().CloseTheCircle(0.5f, true);
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(alpha(), 0.f);
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(Width(), 0.f);
  EXPECT_FLOAT_EQ(alpha(), 1.f);
}

}  // namespace
