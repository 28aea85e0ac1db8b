// What a won car level gives and how the win panel shows it: one to three stars from the moves
// spent against the level's par and budget, the reward counted up, and a next level that starts
// with nothing of the last result left on its board.
#include "gameplay/cars/CarsFixture.h"
#include "gameplay/cars/Stars.h"
#include "platform/object/GameObject.h"
#include "ui/MenuManager.h"
#include "ui/ResultPanels.h"
#include "ui/SettingsManager.h"

#include <string>

namespace cars_test {
namespace {

using Veltrane::Managers::MainManager;
using Veltrane::Managers::Menu::WinPanel;

// Car 1 parks right behind car 2: its first tap only backs it up (a move spent), car 2 leaves
// freely, and car 1 after it. Par 2, budget 6.
const LevelSpec kQueue{{{0, 0, 0, 12}, {0, 3, 0, 12}}};

TEST(Stars, ParOrFewerGiveThreeTheBudgetsMiddleTwoAndBeyondOne) {
  struct Case {
    int taps, par, budget, stars;
  };
  for (const Case& c : {Case{3, 3, 7, 3}, Case{2, 3, 7, 3}, Case{4, 3, 7, 2}, Case{5, 3, 7, 2},
                        Case{6, 3, 7, 1}, Case{7, 3, 7, 1}, Case{12, 3, 7, 1},  // bought moves
                        Case{21, 20, 24, 2}, Case{23, 20, 24, 1}, Case{5, 5, 5, 3},
                        Case{6, 5, 5, 1}})  // a par at the budget: no middle
    EXPECT_EQ(cars_rules::StarsFor(c.taps, c.par, c.budget), c.stars)
        << c.taps << " taps, par " << c.par << ", budget " << c.budget;
}

class WinResultTest : public CarsTest {
 protected:
  WinPanel& Win() const {
    return *static_cast<WinPanel*>(MainManager::Instance()->MenuManager()->SuccessPanel());
  }
  bool WinShown() const {
    const WinPanel& w = Win();
    return w.gameObject().activeSelf() && w.canvasGroup->alpha() >= 1.f;
  }
  // Presses car `n` and waits until it stands again (rolled back after a crash) or has left.
  void Press(int n) {
    TapWorld(Car(n).transform().position());
    ASSERT_TRUE(StepUntil([&] {
      return !Car(n).gameObject().activeSelf() || (Car(n).standing() && !Car(n).recovering());
    }));
  }
  void PressUntilGone(int n) {
    TapWorld(Car(n).transform().position());
    ASSERT_TRUE(StepUntil([&] { return !Car(n).gameObject().activeSelf(); }));
  }
  void PlayWithPar(int par) {
    std::string level = CarLevel(kQueue);
    const std::string controller = "\"type\":\"LevelController\"";
    const size_t at = level.find(controller);
    ASSERT_NE(at, std::string::npos);
    level.insert(at, "\"par\":" + std::to_string(par) + ",");
    Asset("levels/test/queue.prefab", level);
    PlayTemplate("levels/test/queue.prefab");
  }
};

TEST_F(WinResultTest, StarsCountTheMovesSpentAgainstParAndTheBudget) {
  struct Case {
    const char* what;
    int backUps;  // taps on car 1 before car 2 has left: each backs it up, a move spent
    int stars;
  };
  for (const Case& c :
       {Case{"at par", 0, 3}, Case{"par + 1", 1, 2}, Case{"the budget's end", 3, 1}}) {
    SCOPED_TRACE(c.what);
    Play(kQueue);
    ASSERT_EQ(Level().Par(), 2);  // no par stored: the number of cars
    ASSERT_EQ(Level().MoveBudget(), 6);
    for (int i = 0; i < c.backUps; ++i) Press(1);
    PressUntilGone(2);
    PressUntilGone(1);
    ASSERT_EQ(results.successes, 1);
    EXPECT_EQ(results.fails, 0);
    EXPECT_EQ(Moves().movesSpent, 2 + c.backUps);
    EXPECT_TRUE(Win().hasResult());
    EXPECT_EQ(Win().earnedStars(), c.stars);
    TearDown();
    SetUp();
    results = {};
  }
}

TEST_F(WinResultTest, AStoredParIsTheOneCounted) {
  PlayWithPar(3);
  EXPECT_EQ(Level().Par(), 3);
  Press(1);  // three taps in all: par
  PressUntilGone(2);
  PressUntilGone(1);
  EXPECT_EQ(Win().earnedStars(), 3);
}

TEST_F(WinResultTest, TheWinPanelCountsTheRewardUpAndPopsTheEarnedStars) {
  Play(kQueue);
  Press(1);
  PressUntilGone(2);
  PressUntilGone(1);
  const std::string reward = EarnCurrency();
  ASSERT_FALSE(reward.empty());
  EXPECT_EQ(Win().reward(), std::stoi(reward));
  ASSERT_TRUE(StepUntil([&] { return WinShown(); }));
  ASSERT_TRUE(Win().rewardGroup->activeSelf());
  ASSERT_TRUE(Win().starsGroup->activeSelf());
  EXPECT_FALSE(Win().completedGroup->activeSelf());
  const engine::Text& amount = *Win().rewardGroup->GetComponentInChildren<engine::Text>();
  EXPECT_NE(amount.text(), "+" + reward);  // still counting
  StepSeconds(1.5);
  EXPECT_EQ(amount.text(), "+" + reward);
  ASSERT_EQ(Win().stars.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Win().stars[i]->color(), i < 2 ? Win().starLitColor : Win().starDimColor);
    EXPECT_EQ(Win().stars[i]->transform().localScale(), engine::Vector3(1, 1, 1));
  }
}

TEST_F(WinResultTest, WithReducedMotionTheStarsAreLitAtOnceWithoutAPop) {
  prefs().SetInt("ReduceMotionState", 1);
  Play(kQueue);
  ASSERT_TRUE(Veltrane::Managers::SettingsManager::MotionReduced());
  PressUntilGone(2);
  PressUntilGone(1);
  ASSERT_TRUE(StepUntil([&] { return Win().gameObject().activeSelf(); }));
  // Lit from the panel's first frame and never away from full size; the timings stay.
  for (int frame = 0; frame < 60; ++frame) {
    for (const auto& star : Win().stars) {
      EXPECT_EQ(star->color(), Win().starLitColor);
      EXPECT_EQ(star->transform().localScale(), engine::Vector3(1, 1, 1));
    }
    Step();
  }
}

TEST_F(WinResultTest, TheNextLevelStartsWithAnEmptyRewardLabelAndNoResult) {
  Play(kQueue);
  PressUntilGone(2);
  PressUntilGone(1);
  ASSERT_FALSE(EarnCurrency().empty());
  ASSERT_TRUE(StepUntil([&] { return WinShown() && Win().canvasGroup->interactable(); }));
  watcher.started = watcher.loaderLeft = 0;
  const engine::Transform* next = Win().transform().Find("NextButton");
  ASSERT_NE(next, nullptr);
  const engine::Rect r = engine::RectOf(next->gameObject())->worldRect();
  engine->input().QueuePointerDown({r.x + r.width / 2, r.y + r.height / 2});
  Step();
  engine->input().QueuePointerUp({r.x + r.width / 2, r.y + r.height / 2});
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(EarnCurrency(), "");
  EXPECT_FALSE(Win().hasResult());
  EXPECT_EQ(LeftMoves(), "6");
}

}  // namespace
}  // namespace cars_test
