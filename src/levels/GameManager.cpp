/*
 * Runs the loop of levels from bus events, with the preferences as the link between one level and
 * the next. A load copies the catalogue's figures and either starts the level or waits for a
 * press; a success advances the stored counter and sometimes writes a new order, which
 * LevelManager reads at the next load. The renewal works with the figures copied at the last load,
 * so LevelLoaded has to come before LevelSuccess.
 */
#include "levels/GameManager.h"

#include "core/EditorGameSettings.h"
#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "core/events/EventRunner.h"
#include "core/game/ZkBehaviour.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/PublisherSdk.h"
#include "services/ListExtension.h"

#include <limits>
#include <string>

namespace Veltrane::Managers {

using Events::EventHandler;
using Events::EventRunner;

namespace {
// LevelManager reads and writes the same two keys, so the names must stay equal in both places.
constexpr const char* kLevelKey = "Level";
constexpr const char* kLevelListKey = "LevelList";
}  // namespace

void GameManager::Initialize() {
  Events::EventManager* bus = MainManager::Instance()->EventManager();
  const EventHandler load = EventHandler::Bind<&GameManager::LoadLevel>(this);
  bus->Register(EventTypes::LevelRestart, load, false);
  bus->Register(EventTypes::LevelFinish, load, false);
  bus->Register(EventTypes::LevelSuccess, EventHandler::Bind<&GameManager::LevelSuccess>(this),
                false);
  bus->Register(EventTypes::LevelLoaded, EventHandler::Bind<&GameManager::LevelLoaded>(this),
                false);
}

void GameManager::LevelLoaded(Events::EventArgs* args) {
  MainManager* root = MainManager::Instance();
  if (auto* loaded = dynamic_cast<Events::LevelLoadedArgs*>(args)) {
    if (!loaded->useManagerSceneLightSettings) {
      // The level is found by the path that LevelManager recorded before raising LevelLoaded; if
      // no such scene is loaded, the active scene stays as it is.
      engine::SceneManager& scenes = engine::Engine::Current().scenes();
      if (engine::Scene* level = scenes.GetSceneByPath(root->LastLoadedScene()))
        scenes.SetActiveScene(*level);
    }
    tutorialLevelCount = loaded->tutorialLevelCount;
    totalLevelCount = loaded->totalLevelCount;
    shuffle = loaded->shuffle;
  }
  // Comes before the start below, because LevelStart may be raised at once and the level must be
  // initialised by then.
  Game::ZkBehaviour::Initialize();
  const EditorGameSettings* settings = root->EditorGameSettings();
  if (!settings || settings->controllerType == ControllerType::None) {
    EventRunner::LevelStart();
    return;
  }
  // A level that ended before its first press left its registration behind; taking it out first
  // keeps one registration, so the next press starts this level exactly once.
  Events::EventManager* bus = root->EventManager();
  const EventHandler start = EventHandler::Bind<&GameManager::StartGame>(this);
  bus->Unregister(EventTypes::OnHoldStart, start);
  bus->Register(EventTypes::OnHoldStart, start, false);
}

void GameManager::StartGame(Events::EventArgs*) {
  const int64_t level = engine::Prefs().GetInt(kLevelKey, 0);
  engine::Engine::Current().Get<engine::PublisherSdk>().LevelStarted(level, {}, "");
  EventRunner::LevelStart();
  // Taken out after one use, so that later presses in the same level do not start it again.
  MainManager::Instance()->EventManager()->Unregister(
      EventTypes::OnHoldStart, EventHandler::Bind<&GameManager::StartGame>(this));
}

// Take 10 levels of which 3 are dropped on renewal. The first order has 10 entries, so counter 10
// renews through `n == l`. The new order has 7 entries, and the next renewals come at 17 and 24,
// where (n - 10) % 7 is 0. The check on `l` also keeps the remainder from dividing by zero.
bool GameManager::ShouldRenew(int64_t n, int64_t l, int64_t t) {
  if (n == l) return true;
  if (n < 1) return false;
  if (l <= 0) return false;
  return (n - t) % l == 0;
}

void GameManager::LevelSuccess(Events::EventArgs*) {
  engine::PreferenceStore& prefs = engine::Prefs();
  int32_t stored = prefs.GetInt(kLevelKey, 0);
  if (stored < 0) {
    engine::log::Warn("GameManager: the stored \"Level\" was " + std::to_string(stored) +
                      "; counting on from 0");
    stored = 0;
  }
  // The counter stops at the largest value it can hold rather than wrapping to a negative one.
  const int32_t n = stored == std::numeric_limits<int32_t>::max() ? stored : stored + 1;
  // Stored before the order is read, so an unusable order below does not cost the player the
  // finished level.
  prefs.SetInt(kLevelKey, n);

  std::string why;
  auto order = Scene::LevelList::FromJson(prefs.GetString(kLevelListKey, ""), &why);
  if (!order || order->levels.empty()) {
    // The loader rebuilds a missing or damaged order at the next load.
    engine::log::Warn("GameManager: the stored \"LevelList\" is unusable (" +
                      (order ? std::string("empty") : why) + "); it is rebuilt at the next load");
    return;
  }
  const int64_t l = static_cast<int64_t>(order->levels.size());
  if (!ShouldRenew(n, l, totalLevelCount)) return;

  Scene::LevelList renewed = CreateLevelList();
  int32_t drop = tutorialLevelCount;
  // At least one entry has to survive the cut. With 5 levels, a drop of 7 becomes 4 and a drop of
  // -2 becomes 0.
  if (drop < 0 || drop >= static_cast<int32_t>(renewed.levels.size())) {
    const int32_t clamped =
        renewed.levels.empty()
            ? 0
            : std::max(0, std::min(drop, static_cast<int32_t>(renewed.levels.size()) - 1));
    engine::log::Error("GameManager: the catalogue's loop start " + std::to_string(drop) +
                       " does not fit " + std::to_string(renewed.levels.size()) +
                       " levels; using " + std::to_string(clamped));
    drop = clamped;
  }
  // The entries left keep their catalogue indices: dropping 2 of 5 leaves 2, 3, 4.
  renewed.levels.erase(renewed.levels.begin(), renewed.levels.begin() + drop);
  if (renewed.levels.empty()) {
    engine::log::Error("GameManager: a catalogue of no levels cannot renew the order");
    return;
  }
  // Shuffled only after the cut; the other way round, the cut would remove random levels instead
  // of the leading ones.
  if (shuffle) Veltrane::Extensions::ListExtension::Shuffle(renewed.levels);
  prefs.SetString(kLevelListKey, renewed.ToJson());
}

void GameManager::LoadLevel(Events::EventArgs*) {
  // A level that ends before its first press no longer waits for it: a press during the
  // transition must not start a level that is not yet in place.
  MainManager::Instance()->EventManager()->Unregister(
      EventTypes::OnHoldStart, EventHandler::Bind<&GameManager::StartGame>(this));
  engine::Engine::Current().scenes().LoadScene("LevelLoaderScene", engine::LoadSceneMode::Additive);
}

// Gives 0 to `totalLevelCount` - 1. A count of 0 or less gives an empty list, which LevelSuccess
// does not store.
Scene::LevelList GameManager::CreateLevelList() const {
  Scene::LevelList list;
  for (int32_t i = 0; i < totalLevelCount; ++i) list.levels.push_back(i);
  return list;
}

}  // namespace Veltrane::Managers

ENGINE_REGISTER(Veltrane::Managers::GameManager);
