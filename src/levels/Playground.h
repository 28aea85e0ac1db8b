// Playground: the one object of a playground scene. It plays a level of its own through the whole
// game: its game settings and its catalogue stand in for the shipped ones ("data/
// EditorGameSettings.asset" and "data/LevelManager.asset"), then it loads the manager scene, whose
// boot plays that catalogue with the iris, the HUD, the hints and the result panels.
#pragma once

#include "core/EditorGameSettings.h"
#include "levels/LevelManager.h"
#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"

namespace Veltrane::Managers::Scene {

class Playground : public engine::Behaviour {
 public:
  static constexpr const char* kSettingsPath = "data/EditorGameSettings.asset";
  static constexpr const char* kCataloguePath = "data/LevelManager.asset";

  engine::AssetRef<EditorGameSettings> gameSettings;
  engine::AssetRef<LevelManager> levels;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(Playground, gameSettings));
    f(ENGINE_FIELD(Playground, levels));
  }

  // Must run before anything has loaded the shipped settings or catalogue: a playground is the
  // scene a run starts with.
  void Awake() override;
};

}  // namespace Veltrane::Managers::Scene
