#include "core/events/EventManager.h"
#include "core/events/EventRunner.h"
#include "core/game/ZkBehaviour.h"
#include "levels/GameManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/random/Random.h"
#include "platform/sdk/PublisherSdk.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using testing_support::GameTest;
using Veltrane::Managers::GameManager;
using Veltrane::Managers::Events::EventRunner;
using Veltrane::Managers::Events::Vector3Args;
using Veltrane::Managers::Scene::LevelList;

namespace {

int levelStartsHeard = 0;

// A level behaviour that listens for its level's start from its ordered set-up, as gameplay does.
class StartListener : public Veltrane::Managers::Game::ZkBehaviour {
 public:
  void OnSceneLoadComplete() override {
    Veltrane::Managers::MainManager::Instance()->EventManager()->Register(
        EventTypes::LevelStart,
        Veltrane::Managers::Events::EventHandler::Bind<&StartListener::Heard>(this), true);
  }
  void Heard(Veltrane::Managers::Events::EventArgs*) { ++levelStartsHeard; }
};
ENGINE_REGISTER(StartListener);

using LevelProgressionTest = GameTest;

std::vector<int> Order(const std::string& stored) {
  auto list = LevelList::FromJson(stored);
  return list ? list->levels : std::vector<int>{};
}

std::vector<int> Range(int from, int to) {
  std::vector<int> out;
  for (int i = from; i < to; ++i) out.push_back(i);
  return out;
}

TEST(LevelRenewalRule, RenewsAtTheEndOfEachPass) {
  struct Case {
    int64_t n, l, t;
    bool renew;
  };
  const Case cases[] = {
      {10, 10, 10, true},  // the first pass ends
      {5, 10, 10, false}, {1, 10, 10, false}, {0, 3, 3, false}, {18, 8, 10, true},  // 18 - 10 = 8
      {17, 8, 10, false}, {26, 8, 10, true},  {2, 8, 10, true},  // negative multiples count
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameManager::ShouldRenew(c.n, c.l, c.t), c.renew)
        << "n=" << c.n << " l=" << c.l << " t=" << c.t;
}

// Ten levels, loop start 2: a plain first pass, then renewed orders of 2..9 read from position
// N mod 8, renewed again at N = 18.
class LevelRenewalTest : public GameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelRenewalTest, RenewsTheOrderAfterEachPass) {
  const bool shuffle = GetParam();
  {
    engine::Random::InitState(7);
    TemplateCatalogue(10, 2, shuffle);
    Boot();
    std::vector<int> played;
    std::vector<std::string> orders;  // stored after each success
    for (int n = 0; n < 26; ++n) {
      played.push_back(PlayLevel());
      orders.push_back(StoredOrder());
    }
    EXPECT_EQ(prefs().GetInt("Level"), 26);
    EXPECT_EQ(std::vector<int>(played.begin(), played.begin() + 10), Range(0, 10));
    const std::vector<int> first = Order(orders[9]);
    const std::vector<int> second = Order(orders[17]);
    EXPECT_EQ(orders[8], R"({"levels":[0,1,2,3,4,5,6,7,8,9]})");
    for (int n = 10; n < 17; ++n) EXPECT_EQ(orders[n], orders[9]) << "changed at N=" << n + 1;
    for (int n = 18; n < 25; ++n) EXPECT_EQ(orders[n], orders[17]) << "changed at N=" << n + 1;
    for (const auto* order : {&first, &second}) {
      std::vector<int> sorted = *order;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(sorted, Range(2, 10));
    }
    for (int n = 10; n < 18; ++n) EXPECT_EQ(played[n], first[n % 8]) << "N=" << n;
    for (int n = 18; n < 26; ++n) EXPECT_EQ(played[n], second[n % 8]) << "N=" << n;
    if (!shuffle) {
      EXPECT_EQ(std::vector<int>(played.begin() + 10, played.begin() + 18),
                (std::vector<int>{4, 5, 6, 7, 8, 9, 2, 3}));
      EXPECT_EQ(second, Range(2, 10));
    } else {
      EXPECT_NE(first, second);  // each renewal draws its own permutation (seeded)
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShuffleOffAndOn, LevelRenewalTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ShuffleOn" : "ShuffleOff"; });

TEST_F(LevelProgressionTest, StartsAtOnceWithoutAnInputControl) {
  TemplateCatalogue(3);
  RecordSdk();
  Boot();
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(watcher.startValues, std::vector<int>{0});
  // Only a level that waits for the first press tells the publisher SDK that it started.
  for (const auto& n : engine->Get<engine::PublisherSdk>().recorded())
    EXPECT_NE(n.kind, engine::SdkNotification::Kind::LevelStarted);
}

// Handlers set up by the ordered initialisation hear the start that follows it, and are gone
// with their level (a destroyed level object is never called).
TEST_F(LevelProgressionTest, LevelHandlersHearTheirStartAndLeaveWithTheirLevel) {
  levelStartsHeard = 0;
  Asset("data/LevelManager.asset", R"({ "type": "LevelManager", "levelType": "Prefab",
      "levelPrefabs": [ { "asset": "levels/test/listener.prefab" } ],
      "prefabLevelScene": { "scenePath": "scenes/LevelScene.scene" } })");
  Asset("levels/test/listener.prefab", R"({ "objects": [ { "id": "l", "name": "Listener",
      "components": [ { "type": "LevelPrefab" }, { "type": "StartListener" } ] } ] })");
  Boot();
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(levelStartsHeard, 1);
  PlayLevel();
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(levelStartsHeard, 2);  // only the new level's listener
  EventRunner::LevelStart();
  EXPECT_EQ(levelStartsHeard, 3);
}

TEST_F(LevelProgressionTest, WaitsForTheFirstPressAndStartsOnce) {
  TemplateCatalogue(3);
  Controller("Tap");
  prefs().SetInt("Level", 4);
  RecordSdk();
  Boot();
  Vector3Args press;
  ASSERT_TRUE(StepUntil([&] { return watcher.loaded == 1; }));
  Step(90);
  EXPECT_EQ(watcher.started, 0);
  EventRunner::HoldStart(&press);
  EventRunner::HoldStart(&press);
  EXPECT_EQ(watcher.startValues, std::vector<int>{4});
  const auto& sent = engine->Get<engine::PublisherSdk>().recorded();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, engine::SdkNotification::Kind::LevelStarted);
  EXPECT_EQ(sent[0].level, 4);
  EXPECT_EQ(sent[0].customText, "");
}

TEST_F(LevelProgressionTest, ARestartBeforeTheFirstPressStillStartsTheNextLevelOnce) {
  TemplateCatalogue(3);
  Controller("Tap");
  RecordSdk();
  Boot();
  Vector3Args press;
  ASSERT_TRUE(StepUntil([&] { return watcher.loaded == 1 && watcher.loaderLeft == 1; }));
  Step(2);
  EventRunner::LevelRestart();
  EventRunner::HoldStart(&press);  // a press while the next level loads starts nothing
  EXPECT_EQ(watcher.started, 0);
  ASSERT_TRUE(StepUntil([&] { return watcher.loaded == 2; }));
  EXPECT_EQ(watcher.started, 0);
  EventRunner::HoldStart(&press);
  EventRunner::HoldStart(&press);
  EXPECT_EQ(watcher.started, 1);
  EXPECT_EQ(engine->Get<engine::PublisherSdk>().recorded().size(), 1u);
}

TEST_F(LevelProgressionTest, ARestartAfterAFailureReplaysTheSameLevel) {
  SceneCatalogue(3);
  Boot();
  EXPECT_EQ(PlayLevel(), 0);
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(Catalogue().selectedEntry(), 1);
  EventRunner::LevelFail();
  EventRunner::LevelRestart();
  watcher.started = watcher.loaderLeft = 0;
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(Catalogue().selectedEntry(), 1);
  EXPECT_EQ(prefs().GetInt("Level"), 1);
  EXPECT_EQ(watcher.startValues, (std::vector<int>{0, 1, 1}));
  ASSERT_NE(engine->scenes().GetSceneByPath("scenes/levels/Level1.scene"), nullptr);
  EXPECT_EQ(engine->scenes().GetActiveScene()->path(), "scenes/levels/Level1.scene");
}

}  // namespace
