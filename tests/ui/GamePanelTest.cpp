#include "core/events/EventRunner.h"
#include "ui/MenuFixture.h"

#include <string>

using Veltrane::Managers::Events::EventRunner;
using Veltrane::Managers::Menu::CurrencyUI;

namespace {

class GamePanelTest : public testing_support::MenuTest {
 protected:
  CurrencyUI& Coins() { return *Hud().currencyPanels.at(0); }
  std::string CoinText() { return Coins().currencyAmountText->text(); }
  // The display's punched body: the template's child named "Body".
  engine::Vector3 CoinScale() {
    engine::Transform& root = Coins().transform();
    for (int i = 0; i < root.childCount(); ++i)
      if (root.GetChild(i)->gameObject().name() == "Body") return root.GetChild(i)->localScale();
    ADD_FAILURE() << "no Body in the currency display";
    return {};
  }
  bool LevelGroupShown() {
    return Hud().levelText->transform().parent()->gameObject().activeSelf();
  }
  bool CurrencyViewShown() { return Hud().currencyParent->gameObject().activeSelf(); }
  bool IntroViewShown() { return Hud().introView->activeSelf(); }
};

TEST_F(GamePanelTest, ALoadedLevelShowsItsNumberThenPlayShowsTheMoves) {
  for (int counter : {0, 4}) {
    SCOPED_TRACE(counter);
    prefs().SetInt("Level", counter);
    BootToLevel();
    EXPECT_EQ(Hud().levelText->text(), "Level " + std::to_string(counter + 1));
    EXPECT_EQ(Hud().levelTextMain->text(), std::to_string(counter + 1));
    EXPECT_EQ(Hud().nextLevelText->text(), std::to_string(counter + 2));
    EXPECT_TRUE(Hud().settingsButton->activeSelf());
    EXPECT_FALSE(Hud().restartCooldownSet());
    // LevelStart came right after the load: the play view, the coins still in sight.
    EXPECT_TRUE(LevelGroupShown());
    EXPECT_TRUE(Hud().MovePanel->activeSelf());
    EXPECT_TRUE(CurrencyViewShown());
    EXPECT_FALSE(IntroViewShown());
    EventRunner::LevelFail();  // a loss takes the moves away; the large number stays away
    EXPECT_FALSE(Hud().MovePanel->activeSelf());
    EXPECT_TRUE(CurrencyViewShown());
    EXPECT_FALSE(IntroViewShown());
    EventRunner::LevelRestart();
    EXPECT_TRUE(Hud().restartCooldownSet());
    TearDown();
    SetUp();
  }
}

TEST_F(GamePanelTest, BothResultPanelsShowTheNumberOfTheLevelTheyClose) {
  prefs().SetInt("Level", 4);
  BootToLevel();
  auto* fail = static_cast<Veltrane::Managers::Menu::FailPanel*>(Menu().FailPanel());
  auto* win = static_cast<Veltrane::Managers::Menu::WinPanel*>(Menu().SuccessPanel());
  fail->Appear(nullptr);
  EXPECT_EQ(fail->levelText->text(), "Level 5");
  EventRunner::LevelSuccess();  // the level flow advances the counter to 5
  ASSERT_EQ(prefs().GetInt("Level"), 5);
  win->Appear(nullptr);
  EXPECT_EQ(win->levelText->text(), "Level 5");
}

TEST_F(GamePanelTest, OneDisplayPerCurrencyStartsFromTheStoredAmountWithAPunch) {
  prefs().SetInt("Currency0", 300);
  Boot();
  ASSERT_EQ(Hud().currencyPanels.size(), 1u);
  EXPECT_EQ(CoinText(), "300");
  EXPECT_EQ(Coins().transform().parent(), Hud().currencyParent.get());
  Step();
  EXPECT_NE(CoinScale(), engine::Vector3(1, 1, 1));  // punched: it started from 0
  StepSeconds(0.6);
  EXPECT_EQ(CoinScale(), engine::Vector3(1, 1, 1));
  Coins().SetCurrency(300);  // the same number: no punch
  Step();
  EXPECT_EQ(CoinScale(), engine::Vector3(1, 1, 1));
}

TEST_F(GamePanelTest, CurrencyEventsUpdateTheDisplayAtOnceOrCountingUp) {
  BootToLevel();
  EventRunner::LevelFail();  // the currency view is up (a hidden display cannot run its count)
  EventRunner::EarnCurrency(0, 150, false);
  EXPECT_EQ(CoinText(), "150");
  EventRunner::EarnCurrency(0, 100, true);
  EXPECT_EQ(CoinText(), "150");  // the first step leaves the number where it was
  int last = 150;
  int frames = 0;
  while (Coins().currencyAmount != 250 && frames < 120) {
    Step();
    ++frames;
    EXPECT_GE(Coins().currencyAmount, last);
    EXPECT_EQ(CoinText(), std::to_string(Coins().currencyAmount));
    last = Coins().currencyAmount;
  }
  EXPECT_EQ(CoinText(), "250");
  EXPECT_NEAR(frames, 30, 2);                              // half a second of game time
  ASSERT_TRUE(EventRunner::SpendCurrency(0, 200, false));  // spending shows at once as well
  EXPECT_EQ(CoinText(), "50");
}

TEST_F(GamePanelTest, ASecondCountStartsFromTheNumberShownAndDecreasesCountDown) {
  BootToLevel();
  EventRunner::LevelFail();  // the currency view is up
  Coins().SetCurrency(100);
  Coins().SetCurrencyIncremental(200);
  StepSeconds(0.2);
  const int midway = Coins().currencyAmount;
  EXPECT_GT(midway, 100);
  EXPECT_LT(midway, 200);
  Coins().SetCurrencyIncremental(50);  // down from where it is
  Step();
  EXPECT_LE(Coins().currencyAmount, midway);
  StepSeconds(0.6);
  EXPECT_EQ(CoinText(), "50");
}

}  // namespace
