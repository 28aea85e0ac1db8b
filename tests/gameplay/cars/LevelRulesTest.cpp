// The level's move budget, its win, and the bought moves.
#include "CarsFixture.h"

#include "core/MainManager.h"
#include "core/events/EventRunner.h"
#include "gameplay/cars/BonusMOVE.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"

namespace cars_test {
namespace {

using engine::HapticImpulse;

const CarSpec kNorth{0, 0, 0, 12};
const CarSpec kNorthEast{3, 0, 3, 12};
const CarSpec kNorthWest{-3, 0, -3, 12};

TEST_F(CarsTest, TheBudgetIsTheCarsPlusFourShownInTheHud) {
  Play({{kNorth, kNorthEast, kNorthWest}});
  EXPECT_EQ(Moves().NumberOfMove, 7);
  EXPECT_EQ(LeftMoves(), "7");
}

TEST_F(CarsTest, TheLastEscapeWinsOncePayingOneHundredToOneHundredNineteen) {
  Play({{kNorth}});
  const int before = Coins();
  Car(1).OnPointerPress();
  ASSERT_TRUE(StepUntil([&] { return results.successes > 0; }, 180));

  const int paid = Coins() - before;
  EXPECT_GE(paid, 100);
  EXPECT_LE(paid, 119);
  EXPECT_EQ(EarnCurrency(), std::to_string(paid));
  EXPECT_FALSE(Car(1).gameObject().activeSelf());
  EXPECT_EQ(results.fails, 0);

  // Removing a car that is no longer listed does not win or pay a second time.
  Level().RemoveCar(&Car(1));
  Step();
  EXPECT_EQ(results.successes, 1);
  EXPECT_EQ(Coins() - before, paid);
}

TEST_F(CarsTest, TheLastMoveOnTheLastCarLosesAndItsEscapeStillWins) {
  Play({{kNorth}});
  Moves().NumberOfMove = 1;
  Car(1).OnPointerPress();
  EXPECT_EQ(results.fails, 1);
  ASSERT_TRUE(StepUntil([&] { return results.successes > 0; }, 180));
  EXPECT_EQ(Moves().NumberOfMove, 0);
}

class BonusMoves : public CarsTest {
 protected:
  void SetUp() override {
    CarsTest::SetUp();
    Play({{kNorth}, {}, true});
  }
  engine::Button& Buy() const {
    return *engine::FindObjectOfType<BonusMOVE>()->gameObject().GetComponent<engine::Button>();
  }
  void SetCoins(int amount) {
    Veltrane::Managers::MainManager::Instance()->CurrencyManager()->At(0).currencyAmount = amount;
  }
  // The menu manager is back in play: no result taken, the HUD's play view and settings button.
  bool BackInPlay() const {
    const auto* menu = Veltrane::Managers::MainManager::Instance()->MenuManager();
    return !menu->gameOver && !menu->youWin && menu->GamePanel()->MovePanel->activeSelf() &&
           menu->GamePanel()->settingsButton->activeSelf();
  }
};

TEST_F(BonusMoves, TheButtonIsInteractableFromFiveHundred) {
  const std::pair<int, bool> cases[] = {{500, true}, {499, false}, {0, false}, {5000, true}};
  for (const auto& [coins, interactable] : cases) {
    SetCoins(coins);
    Step();
    EXPECT_EQ(Buy().interactable(), interactable) << coins;
  }
}

TEST_F(BonusMoves, BuyingAtNoMovesLeftGivesFiveForFiveHundredAndReturnsToPlay) {
  SetCoins(600);
  Moves().MoveSetter(0);
  Veltrane::Managers::Events::EventRunner::LevelFail();  // out of moves: the level is lost
  Step();
  ASSERT_FALSE(BackInPlay());
  // The button sits in the bottom-left corner of the screen.
  engine->input().QueuePointerDown({60, 30});
  Step();
  engine->input().QueuePointerUp({60, 30});
  Step();

  EXPECT_EQ(Moves().NumberOfMove, 5);
  EXPECT_EQ(LeftMoves(), "5");
  EXPECT_EQ(Coins(), 100);
  EXPECT_TRUE(BackInPlay());
  EXPECT_EQ(Count(HapticImpulse::Selection), 1);
  EXPECT_TRUE(Car(1).standing());  // play goes on with the car where it stands
}

}  // namespace
}  // namespace cars_test
