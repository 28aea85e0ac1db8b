// The stage of a playground scene that shows a part of the framework on its own: it brings in the
// manager scene and boots the framework without the level loop (HUD, currencies, pools, bus and
// the drop effects all real; no level is loaded), opens the iris and initialises the scene's
// ordered behaviours as a level load would.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"

namespace Veltrane::Debug {

class PlaygroundStage : public engine::Behaviour {
 public:
  static constexpr const char* kManagerScene = "ManagerScene";

  bool hideLevelNumbers = true;  // the HUD's between-levels level number means nothing here

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(PlaygroundStage, hideLevelNumbers));
  }

  void Start() override;
};

}  // namespace Veltrane::Debug
