#include "levels/Playground.h"

#include "core/MainManager.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"

#include <stdexcept>

namespace Veltrane::Managers::Scene {

namespace {
constexpr const char* kManagerScene = "ManagerScene";
}  // namespace

void Playground::Awake() {
  engine::RequiredAll(*this, {{gameSettings, "gameSettings"}, {levels, "levels"}});
  // A game already running has read the shipped settings; a second manager scene would start a
  // second game beside it.
  if (engine::FindObjectOfType<MainManager>(true))
    throw std::logic_error("Playground on '" + gameObject().name() +
                           "': the game is already running; a playground is the first scene of a "
                           "run (veltrane --scene scenes/playground/<Name>.scene)");
  engine::Engine& running = engine::Engine::Current();
  running.assets().Add(kSettingsPath, gameSettings);
  running.assets().Add(kCataloguePath, levels);
  running.scenes().LoadScene(kManagerScene, engine::LoadSceneMode::Additive);
}

}  // namespace Veltrane::Managers::Scene

ENGINE_REGISTER(Veltrane::Managers::Scene::Playground);
