// Playground: the one object of a playground scene. It loads the manager scene and boots the whole
// game around the scene's own content. Given a catalogue, the boot plays that catalogue with the
// iris, the HUD, the hints and the result panels; without one, the framework boots without its
// level loop (HUD, currencies, pools, bus and the drop effects all real; no level is loaded) and
// the scene's ordered behaviours are initialised as a level load would. Game settings, where
// given, stand in for the shipped "data/EditorGameSettings.asset".
#pragma once

#include "core/EditorGameSettings.h"
#include "levels/LevelManager.h"
#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"

namespace Veltrane::Debug {

class Playground : public engine::Behaviour {
 public:
  static constexpr const char* kManagerScene = "ManagerScene";
  static constexpr const char* kSettingsPath = "data/EditorGameSettings.asset";
  static constexpr const char* kCataloguePath = "data/LevelManager.asset";

  engine::AssetRef<EditorGameSettings> gameSettings;  // unset: the shipped settings
  engine::AssetRef<Managers::LevelManager> levels;    // unset: no level loop
  // Without a level loop the HUD's between-levels level number means nothing.
  bool hideLevelNumbers = true;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(Playground, gameSettings));
    f(ENGINE_FIELD(Playground, levels));
    f(ENGINE_FIELD(Playground, hideLevelNumbers));
  }

  // Must run before anything has loaded the shipped settings or catalogue: a playground is the
  // scene a run starts with.
  void Awake() override;
  // Boots the framework without its level loop, when the scene has no catalogue.
  void Start() override;

 private:
  bool withoutLevels_ = false;  // set once Awake has accepted a scene with no catalogue
};

}  // namespace Veltrane::Debug
