// The one behaviour of "LevelLoaderScene": has the catalogue load the level at the counter, then
// leaves after one second of game time and raises LoadSceneFinish.
#pragma once

#include "levels/SceneReference.h"
#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/routine/AsyncOperation.h"
#include "platform/routine/Routine.h"
#include "platform/scene/SceneManager.h"

#include <functional>
#include <memory>
#include <vector>

namespace Veltrane::Managers {
class LevelManager;
}

namespace Veltrane::Managers::Scene {

class LevelLoader : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  engine::AssetRef<LevelManager> levelManager;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(LevelLoader, levelManager));
  }

  void Awake() override;
  // A level load that has not completed when the loader goes away is finished by the root
  // manager, so the level's LevelLoaded is never lost.
  void OnDisable() override;

  void LoadLevel(const Veltrane::Utility::SceneReference& levelScene, engine::LoadSceneMode mode,
                 Action callback);
  engine::Routine LoadLevelRoutine(Veltrane::Utility::SceneReference prefabLevelScene,
                                   engine::LoadSceneMode mode, Action callback);
  void UnloadLevel();
  engine::Routine UnloadLevelRoutine();

  size_t pendingLoads() const { return pending_.size(); }

  // A level load in flight: its operation and the completion still owed.
  struct PendingLoad {
    engine::AsyncOperationPtr operation;
    Action callback;
    bool completed = false;
    // Runs the completion once, however many owners see the load finish.
    void Complete();
    // Polls the load once per frame and completes it; `self` keeps the record alive meanwhile.
    engine::Routine FinishWhenLoaded(std::shared_ptr<PendingLoad> self);
  };

 private:
  std::vector<std::shared_ptr<PendingLoad>> pending_;
};

}  // namespace Veltrane::Managers::Scene
