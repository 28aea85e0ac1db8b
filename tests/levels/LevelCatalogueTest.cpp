/*
 * Boots the game in process against small made-up catalogues and checks which level gets loaded
 * and what is left in the preferences. The level counter is stored under "Level" and the play
 * order under "LevelList". The counter, wrapped to the order's length, picks a position, and the
 * value there, wrapped to the catalogue's length, is the entry played. Tests write preferences and
 * catalogue before Boot, then wait for the level before reading results. The later tests follow
 * the loaded scenes and the loader's departure.
 */
#include "core/events/EventRunner.h"
#include "levels/LevelManager.h"
#include "levels/LevelPrefab.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "support/GameFixture.h"

#include <optional>
#include <string>
#include <vector>

using testing_support::GameTest;
using Veltrane::Managers::LevelManager;
using Veltrane::Managers::Scene::LevelPrefab;

namespace {

using LevelCatalogueTest = GameTest;

// Only the last dot ends the name, so "archive.tar.scene" keeps "archive.tar", and a path with
// neither slash nor dot comes back whole.
TEST(LevelSceneNames, NameFromPathCutsFoldersAndTheLastExtension) {
  const std::pair<std::string, std::string> cases[] = {
      {"scenes/levels/Level 1.scene", "Level 1"},
      {"Level.scene", "Level"},
      {"a/b/archive.tar.scene", "archive.tar"},
      {"NoExtension", "NoExtension"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(LevelManager::NameFromPath(path), name) << path;
}

TEST_F(LevelCatalogueTest, FirstStartCreatesThePlainOrderAndLoadsTheFirstScene) {
  SceneCatalogue(3);
  engine::log::Capture log;
  auto* root = Boot();
  ASSERT_TRUE(WaitForLevel());
  // Exactly one message shows that the order was created a single time during the boot.
  EXPECT_EQ(log.Count("Create level List"), 1u);
  EXPECT_EQ(StoredOrder(), R"({"levels":[0,1,2]})");
  EXPECT_EQ(Catalogue().selectedEntry(), 0);
  EXPECT_EQ(root->LastLoadedScene(), "scenes/levels/Level0.scene");
  EXPECT_EQ(engine->scenes().GetActiveScene()->path(), "scenes/levels/Level0.scene");
}

// With counter 2 of 5 the three-entry order is replaced by a five-entry one. With counter 7 it is
// kept, and 7 mod 3 picks position 1.
TEST_F(LevelCatalogueTest, AStoredOrderIsRebuiltOnlyWhileThePlayerIsInsideTheCatalogue) {
  struct Case {
    const char* stored;
    int counter;
    int catalogue;
    const char* expectedOrder;
    int expectedEntry;
  };
  const Case cases[] = {
      {R"({"levels":[0,1,2]})", 2, 5, R"({"levels":[0,1,2,3,4]})", 2},  // grown from 3 to 5
      {R"({"levels":[0,1,2]})", 7, 5, R"({"levels":[0,1,2]})", 1},      // beyond: kept
      {R"({"levels":[4,2]})", 4, 3, R"({"levels":[4,2]})", 1},          // 4 mod 2 -> 4, mod 3 -> 1
      {R"( { "levels" : [ 2 , 0 , 1 ] } )", 1, 3, R"( { "levels" : [ 2 , 0 , 1 ] } )", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " counter " + std::to_string(c.counter));
    // The previous case's game has to be gone before the next catalogue and preferences are set
    // up, because Boot starts from them.
    engine.reset();
    extraScenes.clear();
    SceneCatalogue(c.catalogue);
    prefs().SetString("LevelList", c.stored);
    prefs().SetInt("Level", c.counter);
    Boot();
    ASSERT_TRUE(WaitForLevel());
    // Orders are compared as raw text, so the oddly spaced case also proves that a fitting order
    // is left unwritten rather than saved again in compact form.
    EXPECT_EQ(StoredOrder(), c.expectedOrder);
    EXPECT_EQ(Catalogue().selectedEntry(), c.expectedEntry);
    // The counts of this case must not carry over into the next one.
    watcher = {};
  }
}

// A damaged store must not stop the game: the plain order comes back and the level at the
// counter is played; the counter itself is not rewritten.
TEST_F(LevelCatalogueTest, ADamagedStoreStillLoadsALevel) {
  struct Case {
    std::optional<std::string> order;
    // 64 bits wide so that a case can store a counter no int can hold. 5000000000 selects position
    // 0 and is not wrapped, as 5000000000 mod 3 would be 2. 2147483647 still fits and wraps to
    // position 1.
    std::optional<int64_t> counter;
    const char* expectedOrder;
    int expectedEntry;
  };
  const Case cases[] = {
      {"{\"levels\":[0,1", std::nullopt, R"({"levels":[0,1,2]})", 0},  // cut short
      {"[0,1,2]", 1, R"({"levels":[0,1,2]})", 1},                      // not the record form
      {R"({"levels":[]})", 2, R"({"levels":[0,1,2]})", 2},
      {R"({"levels":[0,-3,1]})", 1, R"({"levels":[0,1,2]})", 1},
      {R"({"levels":[0,"1",2]})", 1, R"({"levels":[0,1,2]})", 1},
      {R"({"levels":[2,1,0]})", -5, R"({"levels":[2,1,0]})", 2},  // negative counter: position 0
      {R"({"levels":[0,1,2]})", 5000000000, R"({"levels":[0,1,2]})", 0},  // beyond 32 bits
      {R"({"levels":[0,1,2]})", 2147483647, R"({"levels":[0,1,2]})", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order.value_or("<none>") + " counter " +
                 (c.counter ? std::to_string(*c.counter) : "<none>"));
    engine.reset();
    // Clears both keys, so a case with no order or counter really starts without one instead of
    // inheriting the last case's.
    prefs().DeleteAll();
    TemplateCatalogue(3);
    if (c.order) prefs().SetString("LevelList", *c.order);
    if (c.counter) prefs().SetInt64("Level", *c.counter);
    Boot();
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(StoredOrder(), c.expectedOrder);
    EXPECT_EQ(Catalogue().selectedEntry(), c.expectedEntry);
    if (c.counter) {
      // Read back as 64 bits, since a narrower read could not show that 5000000000 survived the
      // boot unchanged.
      EXPECT_EQ(prefs().GetInt64("Level"), *c.counter);
    }
    watcher = {};
  }
}

TEST_F(LevelCatalogueTest, ASceneLevelReplacesThePreviousOne) {
  SceneCatalogue(3);
  Boot();
  // PlayLevel returns the counter value of the level it finished, and the next level then loads,
  // so the wait that follows is for Level1.
  EXPECT_EQ(PlayLevel(), 0);
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(engine->scenes().GetSceneByPath("scenes/levels/Level0.scene"), nullptr);
  EXPECT_NE(engine->scenes().GetSceneByPath("scenes/levels/Level1.scene"), nullptr);
}

TEST_F(LevelCatalogueTest, ExactlyOneTemplateLevelExistsAfterEachLoad) {
  TemplateCatalogue(3);
  auto* root = Boot();
  for (int level = 0; level < 3; ++level) {
    ASSERT_TRUE(WaitForLevel());
    const auto levels = engine::FindObjectsOfType<LevelPrefab>(true);
    // Checked on every pass, so a previous level that outlived its successor's load would show up
    // as a second LevelPrefab.
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]->gameObject().name(), "Level " + std::to_string(level) + "(Clone)");
    EXPECT_EQ(levels[0]->gameObject().scene()->name(), "LevelScene");
    // The root must point at the very instance found in the scene, not at the template it was
    // cloned from.
    EXPECT_EQ(root->LastLoadedScenePrefab(), &levels[0]->gameObject());
    EXPECT_EQ(root->LastLoadedScene(), "scenes/LevelScene.scene");
    EXPECT_EQ(PlayLevel(), level);
  }
}

TEST_F(LevelCatalogueTest, TheLoaderLeavesOneSecondAfterItArrives) {
  TemplateCatalogue(3);
  Boot();
  ASSERT_NE(engine->scenes().GetSceneByName("LevelLoaderScene"), nullptr);
  const double arrived = engine::Time::timeAsDouble();
  ASSERT_TRUE(StepUntil([&] { return watcher.loaderLeft == 1; }));
  const double stay = engine::Time::timeAsDouble() - arrived;
  EXPECT_GE(stay, 1.0);
  // The departure is only noticed at a frame's end, so at 60 frames per second it may be seen up
  // to one frame late. Half a frame more absorbs rounding, giving a limit of 1.025 seconds.
  EXPECT_LT(stay, 1.0 + 1.5 / 60.0);
  EXPECT_EQ(watcher.loaded, 1);
}

TEST_F(LevelCatalogueTest, ALevelThatOutlastsTheLoaderIsStillCompleted) {
  TemplateCatalogue(3);
  Boot();
  // The loader is in place and its level is still loading: take the loader away first.
  ASSERT_TRUE(engine->scenes().UnloadScene("LevelLoaderScene"));
  // Guards the premise: had the level already finished loading, removing the loader would prove
  // nothing.
  ASSERT_EQ(watcher.loaded, 0);
  ASSERT_TRUE(StepUntil([&] { return watcher.loaded == 1; }));
  // A few more frames give a second completion the chance to appear, so the counts of 1 below mean
  // once and not just once so far.
  Step(5);
  EXPECT_EQ(watcher.loaded, 1);
  EXPECT_EQ(watcher.started, 1);
  EXPECT_EQ(engine::FindObjectsOfType<LevelPrefab>().size(), 1u);
}

}  // namespace
