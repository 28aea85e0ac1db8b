// Game-wide settings edited as data: the input control kind and the result panels' delays.
#pragma once

#include "core/ControllerType.h"
#include "platform/data/TypeRegistry.h"

class EditorGameSettings : public engine::DataAsset {
 public:
  Veltrane::Managers::ControllerType controllerType = Veltrane::Managers::ControllerType::None;
  bool startFromGameScene = false;
  bool ActivateDebugger = false;
  float failPanelAppearTime = 0.f;     // seconds between a failure and the fail panel
  float successPanelAppearTime = 0.f;  // seconds between a success and the win panel

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(EditorGameSettings, controllerType));
    f(ENGINE_FIELD(EditorGameSettings, startFromGameScene));
    f(ENGINE_FIELD(EditorGameSettings, ActivateDebugger));
    f(ENGINE_FIELD(EditorGameSettings, failPanelAppearTime));
    f(ENGINE_FIELD(EditorGameSettings, successPanelAppearTime));
  }
};
