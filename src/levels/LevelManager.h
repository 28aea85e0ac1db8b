// The level catalogue (a shared data asset): whole scenes or level templates, and the loading of
// the level at the stored counter through the level loader. A level's file is read when the level
// is first played, not at boot; a level that cannot be loaded is skipped (see LoadLevel).
#pragma once

#include "levels/LevelList.h"
#include "levels/LevelTypes.h"
#include "levels/SceneReference.h"
#include "platform/data/Asset.h"
#include "platform/data/LazyAssetRef.h"
#include "platform/data/Prefab.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltrane::Managers {

namespace Scene {
class LevelLoader;
}

class LevelManager : public engine::DataAsset {
 public:
  LevelTypes levelType = LevelTypes::None;
  std::vector<engine::LazyAssetRef<engine::Prefab>> levelPrefabs;
  Veltrane::Utility::SceneReference prefabLevelScene;
  Veltrane::Utility::SceneReference managerScene;  // nothing reads it
  std::vector<Veltrane::Utility::SceneReference> scenes;
  bool useManagerSceneLightingSettings = false;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(LevelManager, levelType));
    f(ENGINE_FIELD(LevelManager, levelPrefabs));
    f(ENGINE_FIELD(LevelManager, prefabLevelScene));
    f(ENGINE_FIELD(LevelManager, managerScene));
    f(ENGINE_FIELD(LevelManager, scenes));
    f(ENGINE_FIELD(LevelManager, useManagerSceneLightingSettings));
    f(ENGINE_FIELD(LevelManager, isRandomAfterFinish));
    f(ENGINE_FIELD(LevelManager, loopStartIndex));
  }

  // Reads the counter and the order (creating or rebuilding the order when needed), then loads.
  void Initialize();
  // Removes the previous level and starts loading the level at the counter. A level that cannot be
  // loaded (a missing file, broken JSON, a bad field, a scene missing from the build list) is
  // skipped with one error naming its file and the reason, and the next position of the order is
  // tried in its place, for this load only: the stored counter and order are never written here,
  // so no progress is lost and a mended level is played again when the counter next comes to it.
  // The stand-in is played at the skipped level's position (the next win moves the counter on as
  // usual). Only when no level of the order loads does the load fail.
  void LoadLevel();

  int32_t LevelId() const { return levelId; }
  LevelTypes LevelType() const { return levelType; }
  const Scene::LevelList& levelListValue() const { return levelList; }
  // The catalogue entry played by the last load (-1 before the first); after a skip, the stand-in.
  int32_t selectedEntry() const { return selectedEntry_; }
  // The catalogue's size for the kind in use.
  int32_t CatalogueSize() const;
  // The catalogue entry at counter `counter`: order[counter mod L] mod C.
  int32_t EntryAt(int64_t counter) const;

  // "scenes/Level 1.scene" -> "Level 1"
  static std::string NameFromPath(const std::string& buildPath);

 private:
  void CreateLevelList();
  // "" when every entry can select a level; otherwise names the first that cannot.
  static std::string FirstInvalidEntry(const Scene::LevelList& list);
  // Starts loading the first scene level that reads, from `step` positions past the counter on.
  void LoadSceneLevel(int64_t step);
  void CompleteSceneLevel(int64_t step, const std::string& loadedPath);
  void CompletePrefabLevel();
  // A copy of the first template that loads, from the counter's position of the order on.
  engine::GameObject* InstantiateFirstLoadable();
  int64_t OrderLength() const { return static_cast<int64_t>(levelList.levels.size()); }
  void LogSkipped(int32_t entry, const std::string& why) const;
  [[noreturn]] void FailNothingLoads() const;

  bool isRandomAfterFinish = false;
  int32_t loopStartIndex = 0;
  int32_t levelId = 0;
  Scene::LevelList levelList;
  engine::Ref<Scene::LevelLoader> levelLoader;
  int32_t selectedEntry_ = -1;
};

}  // namespace Veltrane::Managers
