#include "core/game/ZkBehaviour.h"

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

#include <algorithm>
#include <string>

namespace Veltrane::Managers::Game {

bool ZkBehaviour::LoggingOn = false;
std::vector<ZkBehaviour*> ZkBehaviour::sceneMonos_;

void ZkBehaviour::Initialize() {
  // All loaded scenes, inactive objects too: one outside the levels is set up after every load.
  sceneMonos_ = engine::FindObjectsOfType<ZkBehaviour>(true);
  // Equal priorities keep the order they were found in.
  const ZkComparetor comparer;
  std::stable_sort(
      sceneMonos_.begin(), sceneMonos_.end(),
      [&](const ZkBehaviour* a, const ZkBehaviour* b) { return comparer.Compare(a, b) < 0; });
  // Work on a copy: a set-up may start a nested pass, which replaces the collected set.
  const std::vector<ZkBehaviour*> pass = sceneMonos_;
  for (ZkBehaviour* element : pass) {
    if (!element->IsAlive()) continue;
    if (LoggingOn)
      engine::log::Info("Initializing :... " + element->name() + " (" + element->TypeName() + ")" +
                        "-Priority:" + std::to_string(element->priorityLevel));
    element->OnSceneLoadComplete();
  }
}

}  // namespace Veltrane::Managers::Game
