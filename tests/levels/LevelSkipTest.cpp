// A level that cannot be loaded is skipped with one error naming its file, and the next level of
// the order is played in its place; the boot never reads a level, and nothing stored changes.
#include "levels/LevelManager.h"
#include "levels/LevelPrefab.h"
#include "platform/log/Log.h"
#include "support/GameFixture.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using testing_support::GameTest;
using Veltrane::Managers::Scene::LevelPrefab;

namespace {

using engine::log::Level;

constexpr const char* kCatalogue = "data/LevelManager.asset";
constexpr const char* kPlainOrder = R"({"levels":[0,1,2]})";

struct BrokenLevel {
  const char* what;
  std::string entry;               // catalogue entry 1, as the catalogue file writes it
  std::function<void()> spoil;     // spoils the files behind it
  std::vector<std::string> named;  // what the one error line must say
};

std::vector<std::string> SkipLines(const engine::log::Capture& log) {
  std::vector<std::string> lines;
  for (const auto& line : log.Lines())
    if (line.level == Level::Error && line.text.find("is skipped") != std::string::npos)
      lines.push_back(line.text);
  return lines;
}

class LevelSkipTest : public GameTest {
 protected:
  // Boots, plays level 0, and checks that the broken level 1 gives way to level 2: one error line,
  // the counter and the order as they were, exactly one level in place. Then a win moves on as
  // usual.
  void ExpectSkipped(const BrokenLevel& c, const std::function<size_t()>& levelsInPlace) {
    SCOPED_TRACE(c.what);
    engine::log::Capture log;
    Boot();
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(Catalogue().selectedEntry(), 0);
    EXPECT_FALSE(log.Contains("", Level::Error)) << "the boot read a level it did not play";
    EXPECT_EQ(PlayLevel(), 0);
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(Catalogue().selectedEntry(), 2);
    const auto skipped = SkipLines(log);
    ASSERT_EQ(skipped.size(), 1u);
    for (const std::string& fragment : c.named)
      EXPECT_NE(skipped[0].find(fragment), std::string::npos) << fragment << " in: " << skipped[0];
    EXPECT_EQ(prefs().GetInt("Level"), 1);
    EXPECT_EQ(StoredOrder(), kPlainOrder);
    EXPECT_EQ(levelsInPlace(), 1u);
    // The stand-in's win counts for the level at its position; the next is the one at 2.
    EXPECT_EQ(PlayLevel(), 2);
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(prefs().GetInt("Level"), 2);
    EXPECT_EQ(Catalogue().selectedEntry(), 2);
  }

  // A fresh engine and store for the next case.
  void Reset() {
    engine.reset();
    extraScenes.clear();
    prefs().DeleteAll();
    watcher = {};
  }
};

TEST_F(LevelSkipTest, ABrokenTemplateLevelIsSkippedForTheNextInTheOrder) {
  const std::string level1 = "levels/test/1.prefab";
  auto write = [&](const std::string& text) {
    return [this, level1, text] { Asset(level1, text); };
  };
  const BrokenLevel cases[] = {
      {"broken JSON",
       R"({ "asset": "levels/test/1.prefab" })",
       write(R"({ "objects": [ { "id": "root", )"),
       {"'data/LevelManager.asset'", "level 1 ", level1 + ": not valid JSON"}},
      {"a bad field",
       R"({ "asset": "levels/test/1.prefab" })",
       write(R"({ "objects": [ { "id": "root", "name": "Level 1",
                 "components": [ { "type": "LevelPrefab", "noSuchField": 3 } ] } ] })"),
       {level1, "noSuchField", "unknown field"}},
      {"a missing file",
       R"({ "asset": "levels/test/gone.prefab" })",
       [] {},
       {"levels/test/gone.prefab: cannot open the file"}},
      {"a path out of the assets folder",
       R"({ "asset": "../outside.prefab" })",
       [] {},
       {"../outside.prefab", "may not leave the assets root"}},
      {"a data asset, not a template",
       R"({ "asset": "data/EditorGameSettings.asset" })",
       [] {},
       {"data/EditorGameSettings.asset", "not of the field's type"}},
      {"no template set", "null", [] {}, {"levelPrefabs[1]", "not set"}},
  };
  for (const BrokenLevel& c : cases) {
    Reset();
    TemplateCatalogue(3);
    Asset(kCatalogue, R"({ "type": "LevelManager", "levelType": "Prefab",
        "levelPrefabs": [ { "asset": "levels/test/0.prefab" }, )" +
                          c.entry + R"(, { "asset": "levels/test/2.prefab" } ],
        "prefabLevelScene": { "scenePath": "scenes/LevelScene.scene" } })");
    c.spoil();
    ExpectSkipped(c, [] { return engine::FindObjectsOfType<LevelPrefab>(true).size(); });
  }
}

TEST_F(LevelSkipTest, ABrokenSceneLevelIsSkippedForTheNextInTheOrder) {
  const std::string level1 = "scenes/levels/Level1.scene";
  auto write = [&](const std::string& text) {
    return [this, level1, text] { Asset(level1, text); };
  };
  const BrokenLevel cases[] = {
      {"broken JSON",
       R"({ "scenePath": "scenes/levels/Level1.scene" })",
       write("{ \"objects\""),
       {level1 + ": not valid JSON"}},
      {"a bad field",
       R"({ "scenePath": "scenes/levels/Level1.scene" })",
       write(R"({ "objects": [ { "id": "root", "name": "Level 1", "layer": "high" } ] })"),
       {level1, "failed to load"}},
      {"a scene the build does not list",
       R"({ "scenePath": "scenes/levels/Unlisted.scene" })",
       [] {},
       {"scenes/levels/Unlisted.scene: not in the build list"}},
  };
  for (const BrokenLevel& c : cases) {
    Reset();
    SceneCatalogue(3);
    Asset(kCatalogue, R"({ "type": "LevelManager", "levelType": "Scene",
        "scenes": [ { "scenePath": "scenes/levels/Level0.scene" }, )" +
                          c.entry + R"(, { "scenePath": "scenes/levels/Level2.scene" } ] })");
    c.spoil();
    ExpectSkipped(c, [&] {
      size_t levels = 0;
      for (int i = 0; i < 3; ++i)
        levels += engine->scenes().GetSceneByPath("scenes/levels/Level" + std::to_string(i) +
                                                  ".scene") != nullptr;
      return levels;
    });
  }
}

TEST_F(LevelSkipTest, WhenNoLevelLoadsTheLoadFailsNamingEachOne) {
  TemplateCatalogue(2);
  Asset("levels/test/0.prefab", "not JSON");
  Asset("levels/test/1.prefab", "not JSON either");
  engine::log::Capture log;
  Boot();
  Step(90);
  EXPECT_EQ(watcher.loaded, 0);
  EXPECT_EQ(SkipLines(log).size(), 2u);
  EXPECT_TRUE(log.Contains("none of the 2 levels of the order can be loaded", Level::Error));
  EXPECT_EQ(prefs().GetInt("Level", -1), -1);  // never written
}

}  // namespace
