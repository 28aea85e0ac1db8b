#include "debug/playground/Playground.h"

#include "core/MainManager.h"
#include "core/events/EventRunner.h"
#include "core/game/ZkBehaviour.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "ui/GamePanel.h"

#include <stdexcept>

namespace Veltrane::Debug {

void Playground::Awake() {
  // A game already running has read the shipped settings; a second manager scene would start a
  // second game beside it.
  if (engine::FindObjectOfType<Managers::MainManager>(true))
    throw std::logic_error("Playground on '" + gameObject().name() +
                           "': the game is already running; a playground is the first scene of a "
                           "run (veltrane --scene scenes/playground/<Name>.scene)");
  engine::Engine& running = engine::Engine::Current();
  if (gameSettings) running.assets().Add(kSettingsPath, gameSettings);
  if (!levels) {
    withoutLevels_ = true;
    return;
  }
  running.assets().Add(kCataloguePath, levels);
  running.scenes().LoadScene(kManagerScene, engine::LoadSceneMode::Additive);
}

void Playground::Start() {
  if (!withoutLevels_) return;
  // Loaded at once and booted in the same frame, before the SDK's ready notification can start
  // the full boot with its level loop.
  engine::Engine::Current().scenes().LoadSceneNow(kManagerScene, engine::LoadSceneMode::Additive);
  auto* root = engine::FindObjectOfType<Managers::MainManager>();
  if (!root) throw std::logic_error("Playground: the manager scene has no MainManager");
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

ENGINE_REGISTER(Veltrane::Debug::Playground);
