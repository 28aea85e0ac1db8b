#include "debug/playground/PlaygroundStage.h"

#include "core/MainManager.h"
#include "core/events/EventRunner.h"
#include "core/game/ZkBehaviour.h"
#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "ui/GamePanel.h"

namespace Veltrane::Debug {

void PlaygroundStage::Start() {
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  // Loaded at once and booted in the same frame, before the SDK's ready notification can start
  // the full boot with its level loop.
  if (!scenes.GetSceneByName(kManagerScene))
    scenes.LoadSceneNow(kManagerScene, engine::LoadSceneMode::Additive);
  auto* root = engine::FindObjectOfType<Managers::MainManager>();
  if (!root) throw std::logic_error("PlaygroundStage: the manager scene has no MainManager");
  root->InitializeWithoutLevels();
  Managers::Events::EventRunner::LoadSceneFinish();
  Managers::Game::ZkBehaviour::Initialize();
  if (!hideLevelNumbers) return;
  if (Managers::Menu::GamePanel* hud = root->MenuManager()->GamePanel()) {
    if (hud->levelTextMain) hud->levelTextMain->gameObject().SetActive(false);
    if (hud->nextLevelText) hud->nextLevelText->gameObject().SetActive(false);
  }
}

}  // namespace Veltrane::Debug

ENGINE_REGISTER(Veltrane::Debug::PlaygroundStage);
