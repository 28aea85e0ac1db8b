/*
 * Drives earning and spending through the event bus in a booted game and compares the amounts in
 * memory with those in the store. The two currencies differ: one is stored and read back, the
 * other starts over with each loaded level. Tests put values into the store before Boot, because
 * that is when a run picks them up.
 */
#include "core/events/EventRunner.h"
#include "support/GameFixture.h"

using testing_support::GameTest;
using Veltrane::Managers::Events::EventRunner;

namespace {

class CurrencyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    TemplateCatalogue(3);
    // Currency 0 is stored; currency 1 belongs to the level and starts at its editor amount.
    Asset("data/CurrencyManager.asset", R"({ "type": "CurrencyManager", "currencies": [
        { "currencyImage": { "asset": "sprites/Coin.sprite" }, "currencySign": "$" },
        { "currencySign": "*", "currencyAmount": 30, "resetOnLevelChange": true } ] })");
  }
  int Amount(int id) { return MainManager()->CurrencyManager()->currencies[id].currencyAmount; }
  Veltrane::Managers::MainManager* MainManager() {
    return Veltrane::Managers::MainManager::Instance();
  }
};

TEST_F(CurrencyTest, EarnsAndSpendsThroughTheBusAndStoresAtOnce) {
  prefs().SetInt("Currency0", 250);
  Boot();
  EXPECT_EQ(Amount(0), 250);
  EventRunner::EarnCurrency(0, 110, false);
  EXPECT_EQ(Amount(0), 360);
  EXPECT_EQ(prefs().GetInt("Currency0"), 360);
  // One more than the 360 held: the spend is refused whole and nothing is taken.
  EXPECT_FALSE(EventRunner::SpendCurrency(0, 361, true));
  EXPECT_EQ(Amount(0), 360);
  EXPECT_TRUE(EventRunner::SpendCurrency(0, 60, true));
  EXPECT_EQ(prefs().GetInt("Currency0"), 300);
  const auto& currency = MainManager()->CurrencyManager()->currencies[0];
  EXPECT_EQ(currency.CurrencyId(), 0);
  EXPECT_EQ(currency.currencySign, "$");
  ASSERT_NE(currency.currencyImage, nullptr);
}

TEST_F(CurrencyTest, StoredAmountsOutliveTheRunAndLevelChanges) {
  Boot();
  EventRunner::EarnCurrency(0, 42, false);
  EXPECT_EQ(PlayLevel(), 0);
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(Amount(0), 42);
  // Ends the first run, so the amount can only come back from the store.
  engine.reset();
  Boot();  // a second run over the same store
  EXPECT_EQ(Amount(0), 42);
}

TEST_F(CurrencyTest, APerLevelCurrencyDropsToZeroWithEveryLoadedLevel) {
  prefs().SetInt("Currency1", 77);  // never read for a per-level currency
  Boot();
  EXPECT_EQ(Amount(1), 30);
  ASSERT_TRUE(WaitForLevel());
  // Loading the first level already clears the editor's 30, and the 0 replaces the stored 77.
  EXPECT_EQ(Amount(1), 0);
  EXPECT_EQ(prefs().GetInt("Currency1", -1), 0);
  EventRunner::EarnCurrency(1, 5, false);
  EXPECT_EQ(Amount(1), 5);
  EXPECT_EQ(PlayLevel(), 0);
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(Amount(1), 0);
}

TEST_F(CurrencyTest, AmountsWrapInsteadOfOverflowing) {
  prefs().SetInt("Currency0", 2147483647);
  Boot();
  EventRunner::EarnCurrency(0, 1, false);
  // 2147483647 + 1 wraps to the lowest int, written as a subtraction because 2147483648 does not
  // fit an int literal.
  EXPECT_EQ(Amount(0), -2147483647 - 1);
}

TEST_F(CurrencyTest, AnUnknownCurrencyIsNamedInTheError) {
  Boot();
  try {
    EventRunner::SpendCurrency(5, 1, false);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    // Only ids 0 and 1 exist here. An exception of another type would escape the catch and fail
    // the test.
    EXPECT_NE(std::string(e.what()).find("currency id 5"), std::string::npos) << e.what();
  }
}

}  // namespace
