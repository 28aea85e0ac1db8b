/*
 * Starts a fresh engine for each round, loads scenes into it and checks which scenes remain, in
 * what order they came and went, and that the managers boot a single time. The fixture registers
 * the extra scenes, and Restart hooks the engine's scene callbacks so that each load and unload
 * lands in one shared event list. The tests then step frames and compare positions and counts in
 * that list with the scenes still present. Restart has to come first in a round, because it
 * replaces the engine and wipes the stored preferences.
 */
#include "core/events/EventManager.h"
#include "levels/GameManager.h"
#include "levels/LevelPrefab.h"
#include "platform/log/Log.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using testing_support::GameTest;
using Veltrane::Managers::MainManager;

namespace {

class SceneBootstrapTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    TemplateCatalogue(3);
    for (const char* name : {"A", "B", "C"})
      ExtraScene(
          std::string("scenes/levels/") + name + ".scene",
          std::string("{ \"objects\": [ { \"id\": \"x\", \"name\": \"In ") + name + "\" } ] }");
  }

  // A fresh engine and an empty store, with every scene load and unload logged.
  void Restart() {
    // The callbacks write into this fixture, so they are removed before the old engine goes;
    // unloads during its shutdown then leave no entries.
    Forget();
    engine.reset();
    // Cleared before StartEngine, so nothing stored by the previous round can be read during
    // startup.
    prefs().DeleteAll();
    events.clear();
    StartEngine();
    auto& scenes = engine->scenes();
    // An entry is sign, scene name, "@" and frame number, for example "+A@12" for a load of A in
    // frame 12.
    scenes.sceneLoaded.push_back([this](engine::Scene& s, engine::LoadSceneMode) {
      events.push_back("+" + s.name() + "@" + std::to_string(engine->time().frameCount));
    });
    scenes.sceneUnloaded.push_back([this](engine::Scene& s) {
      events.push_back("-" + s.name() + "@" + std::to_string(engine->time().frameCount));
    });
  }

  void TearDown() override {
    Forget();
    GameTest::TearDown();
  }
  void Forget() {
    // There may be no engine to unhook, for instance after a failed start.
    if (!engine) return;
    engine->scenes().sceneLoaded.clear();
    engine->scenes().sceneUnloaded.clear();
  }

  // Index of the first event that starts with `prefix`, or -1.
  int IndexOf(const std::string& prefix) const {
    // rfind with position 0 can match only at the start of the string, which makes it a plain
    // prefix test.
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
  }
  int CountOf(const std::string& prefix) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const std::string& e) {
      return e.rfind(prefix, 0) == 0;
    }));
  }

  std::vector<std::string> events;
};

// Loads the scenes in order; the bootstrap scene, loaded last, finds them all.
TEST_F(SceneBootstrapTest, ClearsOtherScenesLoadsTheManagerSceneAndBootsOnce) {
  struct Case {
    std::vector<std::string> before;  // loaded ahead of "EmptyScene"
    std::vector<std::string> unloaded;
    bool managerLoadedByBootstrap;
  };
  // In the second case the manager scene is already there, so A alone must go and no second copy
  // may be loaded.
  const Case cases[] = {
      {{}, {}, true},
      {{"A", "ManagerScene"}, {"A"}, false},
      {{"A", "B"}, {"A", "B"}, true},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const auto& s : c.before) trace += s + " ";
    SCOPED_TRACE("loaded before EmptyScene: " + trace);
    Restart();
    // Created after Restart, so the count of "Create level List" below covers this round only.
    engine::log::Capture log;
    for (const auto& s : c.before)
      engine->scenes().LoadSceneNow(s, engine::LoadSceneMode::Additive);
    engine->scenes().LoadSceneNow("EmptyScene", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(StepUntil([&] {
      auto* root = engine::FindObjectOfType<MainManager>();
      return root && root->booted() && !engine->scenes().GetSceneByName("EmptyScene") &&
             engine::FindObjectOfType<Veltrane::Managers::Scene::LevelPrefab>();
    }));
    // Extra frames give a second boot or a duplicate level time to show up before the counts are
    // taken.
    Step(3);

    EXPECT_EQ(CountOf("+ManagerScene"), 1);
    EXPECT_NE(engine->scenes().GetSceneByName("ManagerScene"), nullptr);
    // Starting at -1 makes the first comparison fail for a missing event too, since IndexOf
    // returns -1 for it.
    int previous = -1;
    for (const auto& name : c.unloaded) {
      EXPECT_EQ(engine->scenes().GetSceneByName(name), nullptr) << name;
      const int at = IndexOf("-" + name + "@");
      EXPECT_GT(at, previous) << name << " is unloaded after the one before it";
      previous = at;
    }
    // Skipped when the manager scene was loaded beforehand, as its "+" entry then comes before the
    // unloads.
    if (c.managerLoadedByBootstrap) {
      EXPECT_GT(IndexOf("+ManagerScene"), previous);
    }
    // One boot: one bus, each manager registered once, one level in place.
    auto* root = MainManager::Instance();
    ASSERT_NE(root->EventManager(), nullptr);
    EXPECT_EQ(root->EventManager()->ChainOf(EventTypes::LevelLoaded).size(),
              4u);  // HUD, remote variables, audio, game
    EXPECT_EQ(root->EventManager()->ChainOf(EventTypes::LoadSceneStart).size(), 1u);  // menu
    EXPECT_EQ(log.Count("Create level List"), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Veltrane::Managers::Scene::LevelPrefab>().size(), 1u);
  }
}

TEST_F(SceneBootstrapTest, SceneLoaderPicksTheSceneByTheStoredCounter) {
  ExtraScene("scenes/Picker.scene",
             R"({ "objects": [ { "id": "p", "name": "Picker", "components": [
                  { "type": "SceneLoader", "sceneNames": ["A", "B", "C"] } ] } ] })");
  // With three names, counter 7 gives index 7 % 3 = 1, so "B"; no stored counter gives the first
  // name.
  const std::pair<std::optional<int>, std::string> cases[] = {
      {7, "B"}, {std::nullopt, "A"}, {2, "C"}};
  for (const auto& [counter, expected] : cases) {
    SCOPED_TRACE(expected);
    Restart();
    // Must follow Restart, which deletes all preferences, and precede the load that reads the
    // counter.
    if (counter) prefs().SetInt("Level", *counter);
    engine->scenes().LoadSceneNow("Picker");
    Step(2);
    ASSERT_EQ(engine->scenes().sceneCount(), 1);
    EXPECT_EQ(engine->scenes().GetSceneAt(0).name(), expected);
  }
}

}  // namespace
