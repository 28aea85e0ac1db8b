/*
 * Plays the upgrade shop inside a booted game: a level prefab written as text holds a panel with
 * two buttons, each tied to an item asset that keeps level, price and value. A purchase through a
 * button spends currency 0, stores the item's new level and price, and the currency events make
 * the buttons refresh their labels and whether they can be pressed. Most tests call Start with a
 * purse, act, then compare item, store, coins and button. The last two need no level: they check
 * how a price step is rounded and that bad assets are refused.
 */
#include "core/events/EventManager.h"
#include "core/events/EventRunner.h"
#include "economy/CurrencyManager.h"
#include "economy/upgrades/UpgradeButton.h"
#include "economy/upgrades/UpgradeItemData.h"
#include "economy/upgrades/UpgradePanel.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/object/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

#include <string>
#include <vector>

using testing_support::GameTest;
using Veltrane::Managers::Events::EventRunner;
using Zk::GameMechanics::IncrementalIdle::UpgradeButton;
using Zk::GameMechanics::IncrementalIdle::UpgradeItemData;
using Zk::GameMechanics::IncrementalIdle::UpgradePanel;

namespace {

// "Speed": 3 levels from 100, steps 15, 30, 45; value 1..4 along a straight curve.
// "Rounds": 5 levels from 10.5, steps 0, 1, 2, 2, 2; a curve that overshoots above 1 at the top.
constexpr const char* kSpeed = R"({ "type": "UpgradeItemData", "name": "Speed",
    "valueCurve": { "keys": [ { "time": 0, "value": 0, "outTangent": 1 },
                              { "time": 1, "value": 1, "inTangent": 1 } ] },
    "minValue": 1, "maxValue": 4, "maxLevel": 3, "startPrice": 100,
    "costPerUpdate": 10, "coefficient": 1.5, "fixedNumber": 1 })";
// The start price of 10.5 tells the truncated 10 from the full price. The curve starts below 0, so
// the value at level 0 depends on clamping: unclamped it would be 0 + 10 * -0.5 = -5.
constexpr const char* kRounds = R"({ "type": "UpgradeItemData", "name": "Rounds",
    "valueCurve": { "keys": [ { "time": 0, "value": -0.5 }, { "time": 1, "value": 2 } ] },
    "minValue": 0, "maxValue": 10, "maxLevel": 5, "startPrice": 10.5,
    "costPerUpdate": 1, "coefficient": 1, "fixedNumber": 2 })";

// Returns three objects joined by commas, without brackets, to be placed inside an objects array:
// the button under panel and its two texts. With id speed these are speed, speedLevel and
// speedPrice; the texts are given no name of their own, and Label looks them up by that id.
std::string ButtonObjects(const std::string& id, const std::string& item) {
  return R"({ "id": ")" + id + R"(", "name": ")" + id + R"(", "parent": "panel",
      "components": [ { "type": "CanvasGroup" },
        { "type": "UpgradeButton", "item": { "asset": ")" +
         item + R"(" },
          "punch": [0.2, 0.3], "punchVibrato": 4, "punchDuration": 0.25, "inactiveAlpha": 0.4,
          "level": { "ref": ")" +
         id + R"(Level", "component": "Text" },
          "price": { "ref": ")" +
         id + R"(Price", "component": "Text" } } ] },
    { "id": ")" +
         id + R"(Level", "parent": ")" + id + R"(", "components": [ { "type": "Text" } ] },
    { "id": ")" +
         id + R"(Price", "parent": ")" + id + R"(", "components": [ { "type": "Text" } ] })";
}

class UpgradeTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    TemplateCatalogue(2);
    Asset("data/upgrades/Speed.asset", kSpeed);
    Asset("data/upgrades/Rounds.asset", kRounds);
    const std::string panel = R"({ "objects": [
        { "id": "root", "name": "Upgrade level", "components": [ { "type": "LevelPrefab" } ] },
        { "id": "panel", "name": "Panel", "parent": "root", "components": [ { "type": "UpgradePanel",
          "itemDatas": [ { "asset": "data/upgrades/Speed.asset" },
                         { "asset": "data/upgrades/Rounds.asset" } ],
          "upgradeButtons": [ { "ref": "speed", "component": "UpgradeButton" },
                              { "ref": "rounds", "component": "UpgradeButton" } ] } ] },
        )" + ButtonObjects("speed", "data/upgrades/Speed.asset") +
                              ",\n" + ButtonObjects("rounds", "data/upgrades/Rounds.asset") +
                              " ] }";
    // Both catalogue levels get the same prefab, so the buttons are there after a restart and
    // after a win alike.
    for (int i = 0; i < 2; ++i) Asset("levels/test/" + std::to_string(i) + ".prefab", panel);
  }

  // Boots with `coins` of currency 0 and waits for the first level.
  void Start(int coins) {
    // The stored amount is read at boot, so it has to be set first.
    prefs().SetInt("Currency0", coins);
    Boot();
    ASSERT_TRUE(WaitForLevel());
  }
  // Fails and restarts the level. The watcher still holds the counts of the previous load; they
  // are cleared so that WaitForLevel waits for the new one.
  void Restart() {
    EventRunner::LevelFail();
    EventRunner::LevelRestart();
    watcher.started = 0;
    watcher.loaderLeft = 0;
    ASSERT_TRUE(WaitForLevel());
  }
  // Gives the same item object the buttons work on, which lets a test watch a button's purchase
  // from here. The reference does not survive engine.reset(), so ask again after a new run.
  UpgradeItemData& Item(const std::string& name) {
    return *engine->assets().Load<UpgradeItemData>("data/upgrades/" + name + ".asset");
  }
  // Searches the live objects on every call, so after a restart it finds the new level's button.
  // It throws when there is none, as a reference cannot be null.
  UpgradeButton& Button(const std::string& id) {
    for (UpgradeButton* b : engine::FindObjectsOfType<UpgradeButton>())
      if (b->name() == id) return *b;
    throw std::runtime_error("no button " + id);
  }
  std::string Label(const std::string& id) {
    for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
      if (t->name() == id) return t->text();
    return "<none>";
  }
  int Coins() {
    return Veltrane::Managers::MainManager::Instance()->CurrencyManager()->At(0).currencyAmount;
  }
  bool Usable(const std::string& id) { return Button(id).Group()->interactable(); }
  float Alpha(const std::string& id) { return Button(id).Group()->alpha(); }
};

TEST_F(UpgradeTest, AFreshItemReadsLevelZeroItsStartPriceAndTheCurveValueAtZero) {
  Start(50);
  EXPECT_EQ(Item("Speed").currentLevel, 0);
  EXPECT_EQ(Item("Speed").CurrentPrice(), 100);
  EXPECT_FLOAT_EQ(Item("Speed").value, 1.f);
  EXPECT_FLOAT_EQ(Item("Rounds").value, 0.f);  // the curve's -0.5 is clamped to 0
  EXPECT_EQ(Item("Rounds").CurrentPrice(), 10);
  EXPECT_EQ(Label("speedLevel"), "0");
  EXPECT_EQ(Label("speedPrice"), "100");
  EXPECT_FALSE(Usable("speed"));
  EXPECT_FLOAT_EQ(Alpha("speed"), 0.4f);
  EXPECT_TRUE(Usable("rounds"));
  EXPECT_FLOAT_EQ(Alpha("rounds"), 1.f);
}

TEST_F(UpgradeTest, APurchaseSpendsTheTruncatedPriceStoresTheLevelAndRefreshesEveryButton) {
  Start(110);
  int levelUps = 0;
  Item("Speed").OnLevelUp = [&] { ++levelUps; };
  // 110 - 100 leaves 10. Level 1 of 3 sits a third along the straight curve, so the value is 1 + 3
  // * 1/3 = 2, and the price grows by the first step to 115.
  Button("speed").Upgrade();
  EXPECT_EQ(Coins(), 10);
  EXPECT_EQ(prefs().GetInt("Currency0"), 10);
  EXPECT_EQ(Item("Speed").currentLevel, 1);
  EXPECT_FLOAT_EQ(Item("Speed").value, 2.f);
  EXPECT_EQ(Item("Speed").CurrentPrice(), 115);
  EXPECT_EQ(prefs().GetInt("Speedlvl"), 1);
  EXPECT_FLOAT_EQ(prefs().GetFloat("SpeedPrice"), 115.f);
  EXPECT_EQ(levelUps, 1);
  EXPECT_EQ(Label("speedLevel"), "1");
  EXPECT_EQ(Label("speedPrice"), "115");
  // The spend lowered the amount to 10: the other button follows through CurrencySpent.
  EXPECT_TRUE(Usable("rounds"));           // 10 covers the truncated 10 ...
  EXPECT_FALSE(Item("Rounds").Upgrade());  // ... but not the full 10.5
  EXPECT_EQ(Coins(), 10);
  EXPECT_EQ(Item("Rounds").currentLevel, 0);
  EXPECT_EQ(prefs().GetInt("Roundslvl", -1), -1);  // nothing written by a refusal
  // The callback refers to a local of this test, while the item belongs to the engine, which is
  // still alive when the test body ends.
  Item("Speed").OnLevelUp = nullptr;
}

TEST_F(UpgradeTest, APurchasePunchesTheScaleInXAndYAndASecondOneRestartsFromRest) {
  Start(1000);
  engine::Transform& t = Button("speed").transform();
  Button("speed").Upgrade();
  // Three steps are about 0.05 s, well inside the 0.25 s punch, so the scale is caught away from
  // rest.
  Step(3);
  EXPECT_NE(t.localScale().x, 1.f);
  EXPECT_NE(t.localScale().y, 1.f);
  EXPECT_FLOAT_EQ(t.localScale().z, 1.f);
  Button("speed").Upgrade();  // the running punch ends at rest before the next starts
  Step(30);                   // past 0.25 s
  // Had the second punch taken the displaced scale as its rest, it would have settled there and
  // not at 1.
  EXPECT_EQ(t.localScale(), engine::Vector3(1, 1, 1));
}

// Coins earned in the level (a drop that lands) make a button usable at once, not at the next load.
TEST_F(UpgradeTest, EarningDuringTheLevelMakesAButtonUsable) {
  Start(50);
  ASSERT_FALSE(Usable("speed"));
  // 50 + 50 meets the price of 100 exactly, and that is enough.
  EventRunner::EarnCurrency(0, 50, false);
  EXPECT_TRUE(Usable("speed"));
  EXPECT_FLOAT_EQ(Alpha("speed"), 1.f);
}

TEST_F(UpgradeTest, WithoutEnoughCurrencyNothingChanges) {
  Start(99);
  // Upgrade is called directly, past the group that is not interactable, so the refusal must come
  // from the purchase itself: 99 is one short of 100.
  Button("speed").Upgrade();
  Step(3);
  EXPECT_EQ(Button("speed").transform().localScale(), engine::Vector3(1, 1, 1));  // no punch
  EXPECT_EQ(Coins(), 99);
  EXPECT_EQ(Item("Speed").currentLevel, 0);
  EXPECT_EQ(Item("Speed").CurrentPrice(), 100);
  EXPECT_EQ(prefs().GetInt("Speedlvl", -1), -1);
  EXPECT_EQ(prefs().GetFloat("SpeedPrice", -1.f), -1.f);
}

TEST_F(UpgradeTest, TheLastLevelShowsMaxAndDimsTheButton) {
  Start(1000);
  std::vector<int> prices;
  for (int i = 0; i < 3; ++i) {
    Button("speed").Upgrade();
    prices.push_back(Item("Speed").CurrentPrice());
  }
  // 100 + 15, then + 30, then + 45. The last price, 190, is still worked out although no level is
  // left to buy.
  EXPECT_EQ(prices, (std::vector<int>{115, 145, 190}));
  EXPECT_EQ(Coins(), 1000 - 100 - 115 - 145);
  EXPECT_FLOAT_EQ(Item("Speed").value, 4.f);
  EXPECT_EQ(Label("speedLevel"), "3");
  EXPECT_EQ(Label("speedPrice"), "Max");
  // The 640 coins left would cover 190, so it is the reached level and not the purse that shuts
  // the button.
  EXPECT_FALSE(Usable("speed"));
  EXPECT_FLOAT_EQ(Alpha("speed"), 0.4f);
  EXPECT_FALSE(Item("Speed").Upgrade());
  EXPECT_EQ(Coins(), 1000 - 100 - 115 - 145);
}

TEST_F(UpgradeTest, LevelAndPriceOutliveRestartsAndTheAppButAWinClearsThem) {
  Start(1000);
  Button("speed").Upgrade();
  Button("speed").Upgrade();
  Restart();
  EXPECT_EQ(Item("Speed").currentLevel, 2);
  EXPECT_EQ(Label("speedPrice"), "145");

  engine.reset();  // a new run over the same store
  watcher = {};
  Boot();
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(Item("Speed").currentLevel, 2);
  EXPECT_EQ(Item("Speed").CurrentPrice(), 145);
  EXPECT_FLOAT_EQ(Item("Speed").value, 3.f);

  EventRunner::LevelSuccess();
  // The win resets the store, also for Rounds, which was never bought, while the items in memory
  // keep their values until the next level loads.
  EXPECT_EQ(prefs().GetInt("Speedlvl", -1), 0);
  EXPECT_FLOAT_EQ(prefs().GetFloat("SpeedPrice"), 100.f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("RoundsPrice"), 10.5f);
  EXPECT_EQ(Item("Speed").currentLevel, 2);  // the won level keeps showing its values
  EventRunner::LevelFinish();
  watcher.started = 0;
  watcher.loaderLeft = 0;
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(Item("Speed").currentLevel, 0);
  EXPECT_EQ(Item("Speed").CurrentPrice(), 100);
  EXPECT_EQ(Label("speedLevel"), "0");
}

TEST_F(UpgradeTest, AButtonHoldsOneSubscriptionPerEventAndLeavesTheBusWhenDestroyed) {
  Start(0);
  Restart();
  Restart();
  auto* bus = Veltrane::Managers::MainManager::Instance()->EventManager();
  // Counts the handlers of one event that belong to the given target; a null list counts as 0.
  auto count = [&](EventTypes type, const void* target) {
    int n = 0;
    if (const auto* list = bus->ChainOf(type).handlers())
      for (const auto& h : *list) n += h.target() == target;
    return n;
  };
  UpgradeButton* speed = &Button("speed");
  speed->Initialize();  // again, by hand
  EXPECT_EQ(count(EventTypes::LevelLoaded, speed), 1);
  EXPECT_EQ(count(EventTypes::CurrencySpent, speed), 1);
  EXPECT_EQ(count(EventTypes::CurrencyEarned, speed), 1);
  engine::Destroy(&speed->gameObject());
  Step();
  // The button is gone by now: speed serves only as an address to compare with and must not be
  // dereferenced.
  EXPECT_EQ(count(EventTypes::LevelLoaded, speed), 0);
  EXPECT_EQ(count(EventTypes::CurrencySpent, speed), 0);
  EXPECT_EQ(count(EventTypes::CurrencyEarned, speed), 0);
  EventRunner::EarnCurrency(0, 20, false);
  EXPECT_TRUE(EventRunner::SpendCurrency(0, 5, false));  // reaches only the living button
  EXPECT_TRUE(Usable("rounds"));
}

// The expected steps follow level * costPerUpdate * coefficient / fixedNumber, with a half going
// to the even side. Rounding halves away from zero would make the first row begin with 1 and the
// last with -3.
TEST(UpgradePriceStep, RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    float costPerUpdate, coefficient, fixedNumber;
    std::vector<int> steps;  // for levels 1, 2, 3, 4
  };
  const Case cases[] = {
      {1.f, 1.f, 2.f, {0, 1, 2, 2}},        // 0.5 -> 0, 1.5 -> 2
      {10.f, 1.5f, 1.f, {15, 30, 45, 60}},  // whole steps as they are
      {-1.f, 5.f, 2.f, {-2, -5, -8, -10}},  // -2.5 -> -2, -7.5 -> -8
  };
  for (const Case& c : cases) {
    UpgradeItemData item;
    item.costPerUpdate = c.costPerUpdate;
    item.coefficient = c.coefficient;
    item.fixedNumber = c.fixedNumber;
    std::vector<int> steps;
    for (int level = 1; level <= 4; ++level) steps.push_back(item.PriceStep(level));
    EXPECT_EQ(steps, c.steps) << c.costPerUpdate << " x " << c.coefficient << " / "
                              << c.fixedNumber;
  }
}

// Both fields are divisors, maxLevel for the place on the curve and fixedNumber for the price
// step, so a zero has to stop the load. The engine is started without booting the game, as only
// the asset database is needed.
TEST_F(UpgradeTest, AZeroDivisorIsRefusedOnLoadingWithTheFieldNamed) {
  Asset("data/upgrades/NoMax.asset", R"({ "type": "UpgradeItemData", "name": "NoMax",
      "maxLevel": 0, "fixedNumber": 1 })");
  Asset("data/upgrades/NoDivisor.asset", R"({ "type": "UpgradeItemData", "name": "NoDivisor",
      "maxLevel": 2, "fixedNumber": 0 })");
  StartEngine();
  for (const auto& [file, field] : {std::pair{"NoMax", "maxLevel"}, {"NoDivisor", "fixedNumber"}}) {
    try {
      engine->assets().Load<UpgradeItemData>(std::string("data/upgrades/") + file + ".asset");
      ADD_FAILURE() << file << " loaded";
    } catch (const std::exception& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(file), std::string::npos) << what;
      EXPECT_NE(what.find(field), std::string::npos) << what;
    }
  }
}

}  // namespace
