/*
 * Writes one log line carrying the object's name when scene loading completes for a template
 * level's root.
 */
#include "levels/LevelPrefab.h"

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"

namespace Veltrane::Managers::Scene {

void LevelPrefab::OnSceneLoadComplete() {
  engine::log::Info("Initalized Level: " + name());
}

}  // namespace Veltrane::Managers::Scene

ENGINE_REGISTER(Veltrane::Managers::Scene::LevelPrefab);
