// Buying five more moves on the shipped fail panel: the button is pressed at its screen point
// through the engine's input, in a shipped car level that was lost on its last move.
#include "CarsFixture.h"

#include "core/MainManager.h"
#include "platform/object/GameObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/MenuManager.h"

#include <fstream>
#include <string>

namespace cars_test {
namespace {

using Veltrane::Managers::MainManager;

class FailPanelBonus : public CarsTest {
 protected:
  Veltrane::Managers::MenuManager& Menu() const { return *MainManager::Instance()->MenuManager(); }
  engine::GameObject& BuyButton() const {
    for (auto* b : engine::FindObjectsOfType<engine::Button>())
      if (b->gameObject().name() == "BonusMoveButton") return b->gameObject();
    throw std::runtime_error("no BonusMoveButton on screen");
  }
  void SetCoins(int amount) {
    MainManager::Instance()->CurrencyManager()->At(0).currencyAmount = amount;
  }
  // Plays the shipped first level and loses it on its last move; waits for the fail panel.
  void LoseOnTheLastMove(int coins) {
    PlayTemplate("levels/cars/001.prefab");
    SetCoins(coins);
    Moves().MoveSetter(1);
    TapWorld(Car(1).transform().position());
    ASSERT_EQ(results.fails, 1);
    ASSERT_TRUE(StepUntil([&] { return Menu().FailPanel()->shown(); }));
    ASSERT_EQ(Moves().NumberOfMove, 0);
  }
  void PressBuy() { Tap(BuyButton()); }
  bool BackInPlay() const {
    const auto& menu = Menu();
    return !menu.gameOver && !menu.FailPanel()->gameObject().activeSelf() &&
           menu.GamePanel()->MovePanel->activeSelf();
  }
};

TEST_F(FailPanelBonus, At499ThePressBuysNothingAndTheLevelStaysLost) {
  LoseOnTheLastMove(499);
  EXPECT_FALSE(BuyButton().GetComponent<engine::Button>()->interactable());
  PressBuy();
  StepSeconds(1);
  EXPECT_EQ(Coins(), 499);
  EXPECT_EQ(Moves().NumberOfMove, 0);
  EXPECT_TRUE(Menu().gameOver);
  EXPECT_TRUE(Menu().FailPanel()->gameObject().activeSelf());
}

TEST_F(FailPanelBonus, At500ThePressBuysFiveMovesClosesThePanelAndPlayGoesOn) {
  LoseOnTheLastMove(500);
  EXPECT_TRUE(BuyButton().GetComponent<engine::Button>()->interactable());
  PressBuy();
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Moves().NumberOfMove, 5);
  EXPECT_EQ(LeftMoves(), "5");
  ASSERT_TRUE(StepUntil([&] { return BackInPlay(); }, 120));
  EXPECT_EQ(prefs().GetInt("Currency0"), 0);

  // The level goes on: the next tap on a standing car spends a move and loses nothing.
  TapWorld(Car(2).transform().position());
  EXPECT_EQ(Moves().NumberOfMove, 4);
  EXPECT_EQ(results.fails, 1);
  StepSeconds(2);
  EXPECT_FALSE(Menu().FailPanel()->gameObject().activeSelf());
}

// The price and the moves come from the remote configuration when it has them.
TEST_F(FailPanelBonus, ARemotePriceAndCountReplaceTheDefaults) {
  std::ofstream(data.path() / engine::PublisherSdk::kRemoteConfigFile)
      << R"({ "BonusMovePrice": 300, "BonusMoveCount": 3 })";
  LoseOnTheLastMove(300);
  auto& labels = BuyButton().transform();
  EXPECT_EQ(labels.Find("BonusMoveLabel")->GetComponent<engine::Text>()->text(), "+3 Moves");
  EXPECT_EQ(labels.Find("BonusMovePrice/BonusMovePriceText")->GetComponent<engine::Text>()->text(),
            "300");
  PressBuy();
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Moves().NumberOfMove, 3);
}

}  // namespace
}  // namespace cars_test
