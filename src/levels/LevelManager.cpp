#include "levels/LevelManager.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "levels/LevelLoader.h"
#include "levels/LevelPrefab.h"
#include "platform/app/Engine.h"
#include "platform/data/Instantiate.h"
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

void RaiseLevelLoaded(Events::LevelLoadedArgs args) {
  Events::EventManager* bus = Root().EventManager();
  if (!bus) throw std::logic_error("LevelManager: the event bus does not exist before the boot");
  bus->InvokeEvent(EventTypes::LevelLoaded, &args);
}
}  // namespace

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
      const bool kindWithCatalogue =
          levelType == LevelTypes::Scene || levelType == LevelTypes::Prefab;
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

void LevelManager::CreateLevelList() {
  levelList.levels.clear();
  const int32_t c = CatalogueSize();
  for (int32_t i = 0; i < c; ++i) levelList.levels.push_back(i);
  engine::Prefs().SetString(kLevelListKey, levelList.ToJson());
}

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
  levelLoader = engine::FindObjectOfType<Scene::LevelLoader>();
  if (!levelLoader)
    throw std::logic_error("LevelManager '" + path() + "': no LevelLoader in the loaded scenes");
  MainManager& root = Root();

  if (levelType == LevelTypes::Scene) {
    if (!root.LastLoadedScene().empty()) sceneManager.UnloadSceneAsync(root.LastLoadedScene());
    selectedEntry_ = EntryAt(levelId);
    const Veltrane::Utility::SceneReference& entry = scenes[static_cast<size_t>(selectedEntry_)];
    root.SetLastLoadedScene(entry.scenePath);
    levelLoader->StartRoutine(levelLoader->LoadLevelRoutine(entry, engine::LoadSceneMode::Additive,
                                                            [this] { CompleteSceneLevel(); }));
  } else {
    if (engine::GameObject* previous = root.LastLoadedScenePrefab()) {
      sceneManager.UnloadScene(NameFromPath(prefabLevelScene.scenePath));
      engine::Destroy(previous);
    }
    levelLoader->StartRoutine(levelLoader->LoadLevelRoutine(
        prefabLevelScene, engine::LoadSceneMode::Additive, [this] { CompletePrefabLevel(); }));
  }
  levelLoader->StartRoutine(levelLoader->UnloadLevelRoutine());
}

void LevelManager::CompleteSceneLevel() {
  RaiseLevelLoaded({loopStartIndex, static_cast<int32_t>(scenes.size()), isRandomAfterFinish, true,
                    useManagerSceneLightingSettings});
}

void LevelManager::CompletePrefabLevel() {
  for (Scene::LevelPrefab* old : engine::FindObjectsOfType<Scene::LevelPrefab>()) {
    engine::DestroyImmediate(&old->gameObject());
    old->Dispose();
  }
  MainManager& root = Root();
  selectedEntry_ = EntryAt(levelId);
  const engine::Prefab& level =
      engine::RequiredAt(levelPrefabs, static_cast<size_t>(selectedEntry_), *this, "levelPrefabs");
  engine::GameObject* copy = engine::Instantiate(level);
  root.SetLastLoadedScenePrefab(copy);
  root.SetLastLoadedScene(prefabLevelScene.scenePath);
  engine::SceneManager& sceneManager = engine::Engine::Current().scenes();
  if (engine::Scene* levelScene =
          sceneManager.GetSceneByName(NameFromPath(prefabLevelScene.scenePath)))
    sceneManager.MoveGameObjectToScene(*copy, *levelScene);
  RaiseLevelLoaded({loopStartIndex, static_cast<int32_t>(levelPrefabs.size()), isRandomAfterFinish,
                    false, useManagerSceneLightingSettings});
}

}  // namespace Veltrane::Managers

ENGINE_DATA_ASSET(Veltrane::Managers::LevelManager);
