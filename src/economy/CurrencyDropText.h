// The "+" amount text (root of the pool "CurrencyText" template): it pops up where a dropped
// piece rested, the amount is earned when the pop ends, then it shrinks away and goes back to its
// pool.
#pragma once

#include "economy/PoolHold.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace Veltrane::Managers {

class CurrencyDropText : public engine::Behaviour {
 public:
  static constexpr float kPopSeconds = 0.5f;
  static constexpr float kPopOvershoot = 5.f;
  static constexpr float kShrinkDelaySeconds = 0.1f;
  static constexpr float kShrinkSeconds = 0.3f;

  engine::Ref<engine::Text> TargetText;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(CurrencyDropText, TargetText));
  }

  // Moves the text under `into` (keeping where it is on screen), pops it from scale 0 to
  // `targetScale`, earns `amount` of currency `currencyId`, then shrinks it and deactivates it.
  // Like a flying icon it runs to its end even if hidden.
  void Pop(engine::Transform& into, float targetScale, int32_t amount, int32_t currencyId);
  bool popping() const { return hold_.held(); }

 private:
  engine::Tween pop_;
  PoolHold hold_;
};

}  // namespace Veltrane::Managers
