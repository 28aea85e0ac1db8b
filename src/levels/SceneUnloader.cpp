/*
 * Prepares the scenes in a routine started on waking: stray scenes are unloaded one at a time, the
 * manager scene is loaded if absent, and only then is the main manager initialised. The bootstrap
 * scene is unloaded last, after all that work.
 */
#include "levels/SceneUnloader.h"

#include "core/MainManager.h"
#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"

namespace Veltrane::Managers::Scene {

void SceneUnloader::Awake() {
  StartRoutine(UnloadScenes());
}

engine::Routine SceneUnloader::UnloadScenes() {
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  bool managerSceneFound = false;
  int cursor = 0;
  // Counted once, before unloading shortens the list. With bootstrap, a stray and the manager
  // scene, `examined` runs 0, 1, 2 while `cursor` runs 0, 1, 1.
  const int count = scenes.sceneCount();
  for (int examined = 0; examined < count; ++examined) {
    engine::Scene& scene = scenes.GetSceneAt(cursor);
    if (scene.name() == kBootstrapScene) {
      ++cursor;
    } else if (scene.name() == kManagerScene) {
      ++cursor;
      managerSceneFound = true;
    } else {
      // The next scene moves into the freed index, so the cursor stays.
      engine::AsyncOperationPtr unload =
          scenes.UnloadSceneAsync(scene.path().empty() ? scene.name() : scene.path());
      while (unload && !unload->isDone()) co_await engine::NextFrame();
    }
  }
  if (!managerSceneFound) {
    engine::AsyncOperationPtr load =
        scenes.LoadSceneAsync(kManagerScene, engine::LoadSceneMode::Additive);
    while (!load->isDone()) co_await engine::NextFrame();
  }
  MainManager::Instance()->Initialize();
  scenes.UnloadSceneAsync(kBootstrapScene);
}

}  // namespace Veltrane::Managers::Scene

ENGINE_REGISTER(Veltrane::Managers::Scene::SceneUnloader);
