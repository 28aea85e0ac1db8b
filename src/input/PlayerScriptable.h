// A walking character's tuning, edited as data: its speed and how quickly it turns.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/data/TypeRegistry.h"

class PlayerScriptable : public engine::DataAsset {
 public:
  // The character walks Speed / kSpeedDivisor units per second with the stick pushed fully.
  static constexpr float kSpeedDivisor = 5.f;

  float Speed = 5.f;
  float turnSmoothTime = 0.2f;  // seconds

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(PlayerScriptable, Speed));
    f(ENGINE_FIELD(PlayerScriptable, turnSmoothTime));
  }

  // Refuses a negative speed or turn time, which would walk backwards or turn away.
  void OnLoaded() override;
};
