// Starts the game from the bootstrap scene "EmptyScene": clears every other scene but the manager
// scene, loads the manager scene when it is missing, starts the boot and unloads itself.
#pragma once

#include "platform/object/Behaviour.h"
#include "platform/routine/Routine.h"

namespace Veltrane::Managers::Scene {

class SceneUnloader : public engine::Behaviour {
 public:
  static constexpr const char* kBootstrapScene = "EmptyScene";
  static constexpr const char* kManagerScene = "ManagerScene";

  void Awake() override;
  engine::Routine UnloadScenes();
};

}  // namespace Veltrane::Managers::Scene
