#include "levels/Playground.h"

#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"

namespace Veltrane::Managers::Scene {

namespace {
constexpr const char* kManagerScene = "ManagerScene";
}  // namespace

void Playground::Awake() {
  engine::RequiredAll(*this, {{gameSettings, "gameSettings"}, {levels, "levels"}});
  engine::Engine& running = engine::Engine::Current();
  running.assets().Add(kSettingsPath, gameSettings);
  running.assets().Add(kCataloguePath, levels);
  running.scenes().LoadScene(kManagerScene, engine::LoadSceneMode::Additive);
}

}  // namespace Veltrane::Managers::Scene

ENGINE_REGISTER(Veltrane::Managers::Scene::Playground);
