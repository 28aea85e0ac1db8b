#include "levels/LevelLoader.h"

#include "core/MainManager.h"
#include "core/events/EventRunner.h"
#include "levels/LevelManager.h"
#include "platform/app/Engine.h"
#include "platform/object/Required.h"

namespace Veltrane::Managers::Scene {

namespace {
constexpr float kLoaderStaySeconds = 1.f;
constexpr const char* kLoaderScene = "LevelLoaderScene";
}  // namespace

void LevelLoader::PendingLoad::Complete() {
  if (completed) return;
  completed = true;
  if (callback) callback();
}

engine::Routine LevelLoader::PendingLoad::FinishWhenLoaded(std::shared_ptr<PendingLoad> self) {
  while (!self->operation->isDone()) co_await engine::NextFrame();
  self->Complete();
}

void LevelLoader::Awake() {
  engine::Required(levelManager, *this, "levelManager").Initialize();
}

void LevelLoader::OnDisable() {
  // The loader scene leaves after one second; a level that takes longer still gets its
  // completion, on the root manager, which lives for the whole run.
  // Found, not created: while the game shuts down there may be no root left to finish on.
  MainManager* root = engine::FindObjectOfType<MainManager>();
  for (auto& pending : pending_)
    if (!pending->completed && root) root->StartRoutine(pending->FinishWhenLoaded(pending));
  pending_.clear();
}

void LevelLoader::LoadLevel(const Veltrane::Utility::SceneReference& levelScene,
                            engine::LoadSceneMode mode, Action callback) {
  StartRoutine(LoadLevelRoutine(levelScene, mode, std::move(callback)));
}

engine::Routine LevelLoader::LoadLevelRoutine(Veltrane::Utility::SceneReference prefabLevelScene,
                                              engine::LoadSceneMode mode, Action callback) {
  auto pending = std::make_shared<PendingLoad>();
  pending->operation =
      engine::Engine::Current().scenes().LoadSceneAsync(prefabLevelScene.scenePath, mode);
  pending->callback = std::move(callback);
  pending_.push_back(pending);
  while (!pending->operation->isDone()) co_await engine::NextFrame();
  std::erase(pending_, pending);
  pending->Complete();
}

void LevelLoader::UnloadLevel() {
  StartRoutine(UnloadLevelRoutine());
}

engine::Routine LevelLoader::UnloadLevelRoutine() {
  co_await engine::WaitForSeconds(kLoaderStaySeconds);
  engine::Engine::Current().scenes().UnloadSceneAsync(kLoaderScene);
  // At once, not after the unload: one second after the loader came, level in place or not.
  Events::EventRunner::LoadSceneFinish();
}

}  // namespace Veltrane::Managers::Scene

ENGINE_REGISTER(Veltrane::Managers::Scene::LevelLoader);
