/*
 * On waking, wraps the stored level counter around the name list and loads the chosen scene.
 */
#include "levels/SceneLoader.h"

#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"
#include "platform/prefs/Prefs.h"

namespace Veltrane::Utility {

std::string SceneLoader::ChosenScene() const {
  // An empty list is refused first; the remainder below would otherwise divide by zero.
  if (sceneNames.empty()) throw engine::SetupError(*this, "sceneNames", "is empty");
  const engine::PreferenceStore& prefs = engine::Prefs();
  if (!prefs.HasKey("Level")) return sceneNames.front();
  const int64_t count = static_cast<int64_t>(sceneNames.size());
  // With 3 names, 7 gives 1; -1 leaves -1, which becomes 2 below.
  int64_t index = prefs.GetInt("Level", 0) % count;
  if (index < 0) index += count;  // a damaged negative counter still names a scene
  return sceneNames[static_cast<size_t>(index)];
}

void SceneLoader::Awake() {
  engine::Engine::Current().scenes().LoadScene(ChosenScene(), engine::LoadSceneMode::Single);
}

}  // namespace Veltrane::Utility

ENGINE_REGISTER(Veltrane::Utility::SceneLoader);
