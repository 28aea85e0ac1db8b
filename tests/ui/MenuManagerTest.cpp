#include "core/events/EventRunner.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "ui/MenuFixture.h"

using Veltrane::Managers::Events::EventRunner;

namespace {

constexpr double kFailDelay = 0.8;
constexpr double kSuccessDelay = 0.5;

class MenuManagerTest : public testing_support::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Asset("data/EditorGameSettings.asset",
          R"({ "type": "EditorGameSettings", "failPanelAppearTime": 0.8,
               "successPanelAppearTime": 0.5 })");
  }
  bool SettingsButtonShown() { return Hud().settingsButton->activeSelf(); }
};

TEST_F(MenuManagerTest, InitializeRunsOnceAndTheHudFadesInAtBoot) {
  BootToLevel();
  EXPECT_TRUE(Menu().isInitialized);
  EXPECT_TRUE(Shown(&Hud()));
  const size_t handlers = Veltrane::Managers::MainManager::Instance()
                              ->EventManager()
                              ->ChainOf(EventTypes::LevelFail)
                              .size();
  Menu().Initialize();
  EXPECT_EQ(Veltrane::Managers::MainManager::Instance()
                ->EventManager()
                ->ChainOf(EventTypes::LevelFail)
                .size(),
            handlers);
}

TEST_F(MenuManagerTest, ASuccessShowsTheWinPanelAfterTheConfiguredDelay) {
  BootToLevel();
  engine::log::Capture log;
  EventRunner::LevelSuccess();
  EXPECT_TRUE(log.Contains("Success", engine::log::Level::Info));
  EXPECT_TRUE(Menu().youWin);
  EXPECT_FALSE(SettingsButtonShown());
  StepSeconds(kSuccessDelay - 0.1);
  EXPECT_FALSE(Active(Menu().SuccessPanel()));
  StepSeconds(0.15);
  EXPECT_TRUE(Active(Menu().SuccessPanel()));
  StepSeconds(1.0);
  EXPECT_TRUE(Shown(Menu().SuccessPanel()));
  EXPECT_FALSE(Active(&Hud()));  // the HUD faded out under it
  auto label = static_cast<Veltrane::Managers::Menu::WinPanel*>(Menu().SuccessPanel())->levelText;
  EXPECT_EQ(label->text(), "Level 1");  // the counter, already advanced to 1
}

TEST_F(MenuManagerTest, AFailureShowsTheFailPanelInPlaceOfTheHudAndTheFirstResultWins) {
  BootToLevel();
  engine::log::Capture log;
  EventRunner::LevelFail();
  EXPECT_TRUE(log.Contains("Fail", engine::log::Level::Info));
  EXPECT_FALSE(SettingsButtonShown());
  EventRunner::LevelSuccess();  // too late: the failure was taken first
  EXPECT_FALSE(Menu().youWin);
  StepSeconds(kFailDelay - 0.1);
  EXPECT_FALSE(Active(Menu().FailPanel()));
  StepSeconds(1.0);
  EXPECT_TRUE(Shown(Menu().FailPanel()));
  EXPECT_FALSE(Active(Menu().SuccessPanel()));
  EXPECT_FALSE(Active(&Hud()));  // the HUD faded out: nothing of it shows through
  auto label = static_cast<Veltrane::Managers::Menu::FailPanel*>(Menu().FailPanel())->levelText;
  // The level flow still counted the late success (counter 1); the panel shows the counter plus 1.
  EXPECT_EQ(label->text(), "Level 2");
}

TEST_F(MenuManagerTest, OpenGameAgainResumesPlayAfterAFailure) {
  BootToLevel();
  EventRunner::LevelFail();
  StepSeconds(kFailDelay + 0.5);
  ASSERT_TRUE(Shown(Menu().FailPanel()));
  Menu().OpenGameAgain();
  EXPECT_FALSE(Menu().gameOver);
  EXPECT_TRUE(SettingsButtonShown());
  EXPECT_TRUE(Hud().MovePanel->activeSelf());  // the play view at once
  EXPECT_FALSE(Hud().introView->activeSelf());
  StepSeconds(0.15);
  EXPECT_TRUE(Shown(Menu().FailPanel()));  // leaves 0.2 s of game time later
  EXPECT_FALSE(Active(&Hud()));
  StepSeconds(0.1);
  EXPECT_TRUE(Active(Menu().FailPanel()));
  EXPECT_LT(Menu().FailPanel()->canvasGroup->alpha(), 1.f);
  EXPECT_TRUE(Active(&Hud()));  // and the HUD comes back with it
  StepSeconds(0.5);
  EXPECT_FALSE(Active(Menu().FailPanel()));
  EXPECT_TRUE(Shown(&Hud()));
  // With the flags clear, a win counts again.
  EventRunner::LevelSuccess();
  StepSeconds(kSuccessDelay + 0.1);
  EXPECT_TRUE(Active(Menu().SuccessPanel()));
}

TEST_F(MenuManagerTest, AReloadBringsTheHudBackHalfASecondOfRealTimeLater) {
  for (EventTypes event : {EventTypes::LevelFinish, EventTypes::LevelRestart}) {
    SCOPED_TRACE(static_cast<int>(event));
    BootToLevel();
    EventRunner::LevelSuccess();
    StepSeconds(kSuccessDelay + 0.5);
    ASSERT_TRUE(Shown(Menu().SuccessPanel()));
    ASSERT_FALSE(Active(&Hud()));
    engine::Time::SetTimeScale(0.f);  // real time, not game time
    Veltrane::Managers::MainManager::Instance()->EventManager()->InvokeEvent(event, nullptr);
    StepSeconds(0.45);
    EXPECT_FALSE(Active(&Hud()));
    EXPECT_TRUE(Shown(Menu().SuccessPanel()));
    StepSeconds(0.1);
    EXPECT_TRUE(Active(&Hud()));
    EXPECT_LT(Menu().SuccessPanel()->canvasGroup->alpha(), 1.f);  // fading out
    StepSeconds(0.5);
    EXPECT_FALSE(Active(Menu().SuccessPanel()));
    EXPECT_TRUE(Shown(&Hud()));
    engine::Time::SetTimeScale(1.f);
    TearDown();
    SetUp();
  }
}

TEST_F(MenuManagerTest, LevelStartClearsTheResultFlags) {
  BootToLevel();
  EventRunner::LevelFail();
  ASSERT_TRUE(Menu().gameOver);
  EventRunner::LevelStart();
  EXPECT_FALSE(Menu().gameOver);
  EXPECT_FALSE(Menu().youWin);
}

// A level lost or won in the moment the settings open waits for game time to show its result;
// Restart in the settings then reloads, and the stale result came up over the next level in play
// (found by the soak). A result belongs to the level that gave it, for the win panel as for the
// fail panel.
TEST_F(MenuManagerTest, AResultLeftBehindByARestartFromTheSettingsStaysDown) {
  for (bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "lost");
    // Results that wait longer than the restart's iris and the panels' reset take.
    Asset("data/EditorGameSettings.asset",
          R"({ "type": "EditorGameSettings", "failPanelAppearTime": 1.5,
               "successPanelAppearTime": 1.5 })");
    BootToLevel();
    Menu().settingsPanel->Open();
    StepSeconds(0.1);  // the clock slows down as the panel fades in
    if (won)
      EventRunner::LevelSuccess();
    else
      EventRunner::LevelFail();
    StepSeconds(0.5);
    ASSERT_FALSE(Active(won ? Menu().SuccessPanel() : Menu().FailPanel()));
    Menu().settingsPanel->Restart();
    watcher.started = watcher.loaderLeft = 0;
    ASSERT_TRUE(WaitForLevel());
    StepSeconds(2.0);
    EXPECT_TRUE(Menu().inPlay());
    EXPECT_FALSE(Active(Menu().FailPanel()));
    EXPECT_FALSE(Active(Menu().SuccessPanel()));
    EXPECT_TRUE(Shown(&Hud()));
    TearDown();
    SetUp();
  }
}

// A car sent off just before Restart in the settings can leave while the iris closes: its level is
// won (or lost, on the last move) once the reload has begun. The counter counts it, but no result
// panel comes: it would come up over the next level in play (found by the soak).
TEST_F(MenuManagerTest, AResultThatComesDuringAReloadShowsNoPanel) {
  for (bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "lost");
    // Results that wait longer than the rest of the iris's close and the panels' reset take.
    Asset("data/EditorGameSettings.asset",
          R"({ "type": "EditorGameSettings", "failPanelAppearTime": 1.5,
               "successPanelAppearTime": 1.5 })");
    BootToLevel();
    EventRunner::LoadSceneStart(false);
    StepSeconds(0.2);  // the iris closing
    if (won)
      EventRunner::LevelSuccess();
    else
      EventRunner::LevelFail();
    watcher.started = watcher.loaderLeft = 0;
    ASSERT_TRUE(WaitForLevel());
    StepSeconds(2.0);
    EXPECT_TRUE(Menu().inPlay());
    EXPECT_FALSE(Menu().youWin || Menu().gameOver);
    EXPECT_FALSE(Active(Menu().FailPanel()));
    EXPECT_FALSE(Active(Menu().SuccessPanel()));
    EXPECT_TRUE(Shown(&Hud()));
    EXPECT_TRUE(SettingsButtonShown());
    EXPECT_EQ(prefs().GetInt("Level"), won ? 1 : 0);
    prefs().DeleteAll();
    TearDown();
    SetUp();
    watcher = {};
  }
}

}  // namespace
