// The level catalogue (a shared data asset): whole scenes or level templates, and the loading of
// the level at the stored counter through the level loader.
#pragma once

#include "levels/LevelList.h"
#include "levels/LevelTypes.h"
#include "levels/SceneReference.h"
#include "platform/data/Asset.h"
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
  std::vector<engine::AssetRef<engine::Prefab>> levelPrefabs;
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
  // Removes the previous level and starts loading the level at the counter.
  void LoadLevel();

  int32_t LevelId() const { return levelId; }
  LevelTypes LevelType() const { return levelType; }
  const Scene::LevelList& levelListValue() const { return levelList; }
  // The catalogue entry chosen by the last load (-1 before the first).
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
  void CompleteSceneLevel();
  void CompletePrefabLevel();

  bool isRandomAfterFinish = false;
  int32_t loopStartIndex = 0;
  int32_t levelId = 0;
  Scene::LevelList levelList;
  engine::Ref<Scene::LevelLoader> levelLoader;
  int32_t selectedEntry_ = -1;
};

}  // namespace Veltrane::Managers
