/*
 * Picks the level that the stored counter points to and brings it into the game. Initialize
 * settles the counter and a usable order, then LoadLevel starts two routines on the LevelLoader:
 * the level's load and the loader's own departure. Scene levels and prefab levels take separate
 * paths from there, but both log an entry that cannot be loaded, try the following one, and give
 * up after one pass over the order. LevelLoaded is raised only when a level is in place.
 */
#include "levels/LevelManager.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "levels/LevelLoader.h"
#include "levels/LevelPrefab.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/LoadError.h"
#include "platform/log/Log.h"
#include "platform/object/Required.h"
#include "platform/prefs/Prefs.h"

#include <stdexcept>
#include <string>

namespace Veltrane::Managers {

namespace {
constexpr const char* kLevelKey = "Level";
constexpr const char* kLevelListKey = "LevelList";

MainManager& Root() {
  return *MainManager::Instance();
}

// Handlers get a pointer to this function's own copy, which ends with the call, so they have to
// copy what they want to keep, as GameManager does.
void RaiseLevelLoaded(Events::LevelLoadedArgs args) {
  Events::EventManager* bus = Root().EventManager();
  if (!bus) throw std::logic_error("LevelManager: the event bus does not exist before the boot");
  bus->InvokeEvent(EventTypes::LevelLoaded, &args);
}
}  // namespace

// A level type of None counts as an empty catalogue, which EntryAt refuses before it would divide
// by zero.
int32_t LevelManager::CatalogueSize() const {
  switch (levelType) {
    case LevelTypes::Scene:
      return static_cast<int32_t>(scenes.size());
    case LevelTypes::Prefab:
      return static_cast<int32_t>(levelPrefabs.size());
    case LevelTypes::None:
      break;
  }
  return 0;
}

// The scene manager is asked for scenes by name, while the data holds paths: "levels/one.two.json"
// gives "one.two", since only the text after the last dot is cut.
std::string LevelManager::NameFromPath(const std::string& buildPath) {
  const size_t slash = buildPath.find_last_of('/');
  std::string last = slash == std::string::npos ? buildPath : buildPath.substr(slash + 1);
  const size_t dot = last.find_last_of('.');
  // A last part without a "." is a set-up error; its whole text is the best name there is.
  return dot == std::string::npos ? last : last.substr(0, dot);
}

void LevelManager::Initialize() {
  engine::PreferenceStore& prefs = engine::Prefs();
  levelId = prefs.HasKey(kLevelKey) ? prefs.GetInt(kLevelKey, 0) : 0;
  if (levelId < 0) {
    // A damaged counter must not pick a level at a negative position; the stored value stays.
    engine::log::Warn("LevelManager '" + path() + "': the stored \"Level\" is " +
                      std::to_string(levelId) + "; the level at counter 0 is loaded");
    levelId = 0;
  }

  if (prefs.HasKey(kLevelListKey)) {
    std::string why;
    auto stored = Scene::LevelList::FromJson(prefs.GetStringView(kLevelListKey), &why);
    // The stored order can be older than the catalogue, so it is checked against the present size.
    const int32_t c = CatalogueSize();
    if (!stored) {
      engine::log::Warn("LevelManager '" + path() + "': the stored \"LevelList\" is unusable (" +
                        why + "); the plain order is rebuilt");
      CreateLevelList();
    } else if (stored->levels.empty() && c > 0) {
      engine::log::Warn("LevelManager '" + path() +
                        "': the stored \"LevelList\" is empty; the plain order is rebuilt");
      CreateLevelList();
    } else if (const std::string bad = FirstInvalidEntry(*stored); !bad.empty()) {
      engine::log::Warn("LevelManager '" + path() + "': the stored \"LevelList\" holds " + bad +
                        ", outside the catalogue; the plain order is rebuilt");
      CreateLevelList();
    } else {
      levelList = std::move(*stored);
      // A renewed order lacks the dropped tutorial levels, so beyond the first pass a length other
      // than the catalogue's is normal. With 10 levels and a stored order of 8, counter 4 rebuilds
      // the order and counter 12 keeps it.
      const bool kindWithCatalogue =
          levelType == LevelTypes::Scene || levelType == LevelTypes::Prefab;
      // Inside the catalogue a changed size rebuilds the order; beyond it the renewed order stays.
      if (kindWithCatalogue && static_cast<int32_t>(levelList.levels.size()) != c && levelId < c)
        CreateLevelList();
    }
  } else {
    engine::log::Info("Create level List");
    CreateLevelList();
  }
  LoadLevel();
}

std::string LevelManager::FirstInvalidEntry(const Scene::LevelList& list) {
  // Entries beyond the catalogue's end map back into it (entry mod size); only a negative entry
  // can pick no level at all.
  for (size_t i = 0; i < list.levels.size(); ++i)
    if (list.levels[i] < 0)
      return "levels[" + std::to_string(i) + "] = " + std::to_string(list.levels[i]);
  return {};
}

// Overwrites the stored order as well, so that the next success judges the same order that is in
// use here.
void LevelManager::CreateLevelList() {
  levelList.levels.clear();
  const int32_t c = CatalogueSize();
  for (int32_t i = 0; i < c; ++i) levelList.levels.push_back(i);
  engine::Prefs().SetString(kLevelListKey, levelList.ToJson());
}

// Wraps twice, the counter around the order and the entry around the catalogue. With the order 3,
// 4, 5, 6 and 5 levels, counter 7 takes position 3, which holds 6, and selects level 1. Entries
// must not be negative, because the remainder would be negative too; Initialize rebuilds an order
// that holds one. The 64-bit counter lets callers add a step to the largest `levelId` without
// overflow.
int32_t LevelManager::EntryAt(int64_t counter) const {
  const int64_t l = static_cast<int64_t>(levelList.levels.size());
  const int64_t c = CatalogueSize();
  if (l == 0 || c == 0)
    throw std::logic_error("LevelManager '" + path() + "': no level can be selected (order of " +
                           std::to_string(l) + " entries, catalogue of " + std::to_string(c) +
                           " levels)");
  if (counter < 0) counter = 0;
  const int64_t entry = levelList.levels[static_cast<size_t>(counter % l)];
  return static_cast<int32_t>(entry % c);
}

void LevelManager::LoadLevel() {
  engine::SceneManager& sceneManager = engine::Engine::Current().scenes();
  // Looked up at each load, because the loader's scene comes and goes with every level.
  levelLoader = engine::FindObjectOfType<Scene::LevelLoader>();
  if (!levelLoader)
    throw std::logic_error("LevelManager '" + path() + "': no LevelLoader in the loaded scenes");
  MainManager& root = Root();

  if (levelType == LevelTypes::Scene) {
    // Has to come before LoadSceneLevel, which replaces this path with the new level's.
    if (!root.LastLoadedScene().empty()) sceneManager.UnloadSceneAsync(root.LastLoadedScene());
    LoadSceneLevel(0);
  } else {
    // Prefab levels share one host scene, which is unloaded here and loaded afresh below. The
    // level itself is made in the completion, when that scene can receive it.
    if (engine::GameObject* previous = root.LastLoadedScenePrefab()) {
      sceneManager.UnloadScene(NameFromPath(prefabLevelScene.scenePath));
      engine::Destroy(previous);
    }
    levelLoader->StartRoutine(levelLoader->LoadLevelRoutine(
        prefabLevelScene, engine::LoadSceneMode::Additive, [this] { CompletePrefabLevel(); }));
  }
  // Runs beside the load, not after it, so the loader may be gone before the level is in place.
  levelLoader->StartRoutine(levelLoader->UnloadLevelRoutine());
}

void LevelManager::LogSkipped(int32_t entry, const std::string& why) const {
  engine::log::Error("LevelManager '" + path() + "': level " + std::to_string(entry) +
                     " of the catalogue cannot be loaded and is skipped (" + why +
                     "); the next level of the order is tried in its place");
}

// Always throws; InstantiateFirstLoadable relies on that, as it has nothing to return after the
// call.
void LevelManager::FailNothingLoads() const {
  throw std::runtime_error("LevelManager '" + path() + "': none of the " +
                           std::to_string(OrderLength()) +
                           " levels of the order can be loaded (each is logged above)");
}

// Tries the order from `step` on. A fault that shows at once is skipped in this loop; one that
// shows only after the asynchronous load comes back through CompleteSceneLevel, which calls in
// again with the next step. `levelId` itself never moves, so skipping a level does not change the
// counter.
void LevelManager::LoadSceneLevel(int64_t step) {
  engine::Engine& running = engine::Engine::Current();
  for (; step < OrderLength(); ++step) {
    const int32_t entry = EntryAt(levelId + step);
    const std::string& scenePath = scenes[static_cast<size_t>(entry)].scenePath;
    std::string loadedPath;
    try {
      if (scenePath.empty())
        throw engine::LoadError(path(), "", "scenes[" + std::to_string(entry) + "]", "not set");
      const int index = running.scenes().buildList().IndexOf(scenePath);
      if (index < 0) throw engine::LoadError(scenePath, "", "", "not in the build list");
      loadedPath = running.scenes().buildList().PathAt(index);
      // Reads and checks the file now; the scene load below builds from the same parsed copy.
      running.assets().Load<engine::Prefab>(loadedPath);
    } catch (const engine::LoadError& e) {
      LogSkipped(entry, e.what());
      continue;
    }
    // Set before the load starts, because CompleteSceneLevel needs it to name the entry if the
    // scene cannot be built.
    selectedEntry_ = entry;
    Root().SetLastLoadedScene(scenePath);
    // `step` and the path are captured by value, since both locals are gone when this runs. `this`
    // is only a pointer, so the LevelManager has to outlive the load.
    Scene::LevelLoader::Action done = [this, step, loadedPath] {
      CompleteSceneLevel(step, loadedPath);
    };
    if (levelLoader) {
      levelLoader->StartRoutine(levelLoader->LoadLevelRoutine(
          scenes[static_cast<size_t>(entry)], engine::LoadSceneMode::Additive, std::move(done)));
    } else {
      // A retry after the loader's one-second stay: the root, which stays, waits for it instead.
      auto pending = std::make_shared<Scene::LevelLoader::PendingLoad>();
      pending->operation =
          running.scenes().LoadSceneAsync(loadedPath, engine::LoadSceneMode::Additive);
      pending->callback = std::move(done);
      Root().StartRoutine(pending->FinishWhenLoaded(pending));
    }
    return;
  }
  FailNothingLoads();
}

void LevelManager::CompleteSceneLevel(int64_t step, const std::string& loadedPath) {
  // A finished operation does not prove success, so the scene itself is looked up.
  if (!engine::Engine::Current().scenes().GetSceneByPath(loadedPath)) {
    // The file was read, but a scene could not be built from it (the scene manager logged why).
    LogSkipped(selectedEntry_, loadedPath + ": the scene failed to load");
    LoadSceneLevel(step + 1);
    return;
  }
  RaiseLevelLoaded({loopStartIndex, static_cast<int32_t>(scenes.size()), isRandomAfterFinish, true,
                    useManagerSceneLightingSettings});
}

// Instantiation either gives a copy or throws within the call, so a plain loop can retry without a
// completion. An unset entry is thrown as a LoadError too and is skipped the same way; other
// exceptions end the search.
engine::GameObject* LevelManager::InstantiateFirstLoadable() {
  for (int64_t step = 0; step < OrderLength(); ++step) {
    const int32_t entry = EntryAt(levelId + step);
    const auto& level = levelPrefabs[static_cast<size_t>(entry)];
    try {
      if (!level)
        throw engine::LoadError(path(), "", "levelPrefabs[" + std::to_string(entry) + "]",
                                "not set");
      // A bad template leaves nothing behind: the copy is whole or not made.
      engine::GameObject* copy = engine::Instantiate(*level.Load());
      selectedEntry_ = entry;
      return copy;
    } catch (const engine::LoadError& e) {
      LogSkipped(entry, e.what());
    }
  }
  FailNothingLoads();
}

void LevelManager::CompletePrefabLevel() {
  // Must run before the new copy is made: the search goes by type and would also find a
  // LevelPrefab on the new level.
  for (Scene::LevelPrefab* old : engine::FindObjectsOfType<Scene::LevelPrefab>()) {
    engine::DestroyImmediate(&old->gameObject());
    old->Dispose();
  }
  MainManager& root = Root();
  engine::GameObject* copy = InstantiateFirstLoadable();
  // Both are recorded before LevelLoaded is raised, because GameManager finds the level's scene by
  // this path. The next LoadLevel uses the recorded copy to destroy this level.
  root.SetLastLoadedScenePrefab(copy);
  root.SetLastLoadedScene(prefabLevelScene.scenePath);
  engine::SceneManager& sceneManager = engine::Engine::Current().scenes();
  // If the host scene is not found, the copy stays where it was made and the level is still
  // announced.
  if (engine::Scene* levelScene =
          sceneManager.GetSceneByName(NameFromPath(prefabLevelScene.scenePath)))
    sceneManager.MoveGameObjectToScene(*copy, *levelScene);
  RaiseLevelLoaded({loopStartIndex, static_cast<int32_t>(levelPrefabs.size()), isRandomAfterFinish,
                    false, useManagerSceneLightingSettings});
}

}  // namespace Veltrane::Managers

ENGINE_REGISTER(Veltrane::Managers::LevelManager);
