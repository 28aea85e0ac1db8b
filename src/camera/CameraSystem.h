// Switches a level's virtual cameras on level events: the first camera for a fresh level, the
// second in play, the sixth after a failure. The live camera is the one activated last.
#pragma once

#include "core/events/EventArgs.h"
#include "core/events/LevelBus.h"
#include "core/game/ZkBehaviour.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class VirtualCamera;
}

class CameraSystem : public Veltrane::Managers::Game::ZkBehaviour {
 public:
  static constexpr int32_t kLoadedCamera = 0;
  static constexpr int32_t kPlayCamera = 1;
  static constexpr int32_t kFailCamera = 5;

  std::vector<engine::Ref<engine::VirtualCamera>> Vcams;  // at least six, set in the level data

  template <class F>
  static void Describe(F& f) {
    ZkBehaviour::Describe(f);
    f(ENGINE_FIELD(CameraSystem, Vcams));
  }

  void OnSceneLoadComplete() override;
  void OnDestroy() override;

  // Deactivates every camera's object, then activates the one at `index` (none when out of range).
  void ChangeCamera(int32_t index);

 private:
  void LevelLoaded(Veltrane::Managers::Events::EventArgs* args);
  void LevelStarted(Veltrane::Managers::Events::EventArgs* args);
  void LevelFailed(Veltrane::Managers::Events::EventArgs* args);
  LevelBus bus_;
};
