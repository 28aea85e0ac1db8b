// Marks the root of a template level; logs its name when the level initialises.
#pragma once

#include "core/game/ZkBehaviour.h"

namespace Veltrane::Managers::Scene {

class LevelPrefab : public Game::ZkBehaviour {
 public:
  template <class F>
  static void Describe(F& f) {
    ZkBehaviour::Describe(f);
  }
  void OnSceneLoadComplete() override;
  void Dispose() {}
};

}  // namespace Veltrane::Managers::Scene
