/*
 * Plays the way from a finished level to the next one as a player would: raise the result, wait
 * for its panel, tap its button and follow the iris until a level runs again. The win path stores
 * the new level and counts a `finish` reload, the fail path keeps the level and counts a `restart`
 * one.
 */
#include "core/events/EventRunner.h"
#include "ui/MenuFixture.h"

using Veltrane::Managers::Events::EventRunner;

namespace {

class ScreenFlowScenarioTest : public testing_support::MenuTest {
 protected:
  // A missing button marks the test as failed but still returns the HUD's object, so the reference
  // stays valid.
  engine::GameObject& Button(const char* name) {
    for (auto* b : engine::FindObjectsOfType<engine::Button>())
      if (b->gameObject().name() == name) return b->gameObject();
    ADD_FAILURE() << "no button " << name;
    return Hud().gameObject();
  }
};

TEST_F(ScreenFlowScenarioTest, TheWinPanelsNextButtonLoadsTheNextLevelThroughTheIris) {
  TemplateCatalogue(3);
  BootToLevel();
  ASSERT_EQ(prefs().GetInt("Level"), 0);
  ASSERT_EQ(Hud().levelText->text(), "Level 1");
  EventRunner::LevelSuccess();
  ASSERT_TRUE(StepUntil([&] { return Shown(Menu().SuccessPanel()); }));
  // The stored level counts from 0 and the label from 1: a stored 1 shows as "Level 2" below.
  EXPECT_EQ(prefs().GetInt("Level"), 1);
  // Clears the first level's counts, so the later wait answers to the new level.
  watcher.started = watcher.loaderLeft = 0;

  Tap(Button("NextButton"));
  LooneyToonsScript& iris = *Menu().loadingPanel->looneyToons;
  EXPECT_LT(iris.looneyToonsTransition->sizeDelta().x, iris.openWidth());  // closing
  EXPECT_EQ(reloads.finish, 0);
  // The reload comes once the iris has closed to width 0.
  ASSERT_TRUE(StepUntil([&] { return reloads.finish == 1; }));
  EXPECT_FLOAT_EQ(iris.looneyToonsTransition->sizeDelta().x, 0.f);
  EXPECT_EQ(reloads.restart, 0);

  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(Catalogue().selectedEntry(), 1);
  EXPECT_EQ(Hud().levelText->text(), "Level 2");
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(iris.looneyToonsTransition->sizeDelta().x, iris.openWidth());  // open again
  EXPECT_FALSE(Active(Menu().SuccessPanel()));
  EXPECT_TRUE(Shown(&Hud()));
  EXPECT_EQ(reloads.finish, 1);
}

TEST_F(ScreenFlowScenarioTest, TheFailPanelsRestartButtonReloadsTheSameLevel) {
  TemplateCatalogue(3);
  BootToLevel();
  EventRunner::LevelFail();
  ASSERT_TRUE(StepUntil([&] { return Shown(Menu().FailPanel()); }));
  watcher.started = watcher.loaderLeft = 0;
  Tap(Button("RestartButton"));
  ASSERT_TRUE(StepUntil([&] { return reloads.restart == 1; }));
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(reloads.finish, 0);
  EXPECT_EQ(prefs().GetInt("Level"), 0);
  EXPECT_EQ(Catalogue().selectedEntry(), 0);
  EXPECT_EQ(Hud().levelText->text(), "Level 1");
  StepSeconds(1.0);
  EXPECT_FALSE(Active(Menu().FailPanel()));
}

}  // namespace
