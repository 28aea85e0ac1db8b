// A playground source of currency drops: each Drop() pops `pieces` pieces from this object's
// position, carrying `amount` each, that fly into the HUD or pop a "+" text; optionally repeated
// every `repeatSeconds`.
#pragma once

#include "economy/CurrencyDropElement.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/timers/Timers.h"

#include <cstdint>

namespace Veltrane::Debug {

class CurrencyDropSpawner : public engine::Behaviour {
 public:
  CurrencyDropElement look = CurrencyDropElement::Coin;
  int32_t pieces = 3;
  int32_t amount = 10;  // per piece
  int32_t currencyId = 0;
  bool flyCurrency = true;
  float restSeconds = 0.4f;
  float jumpPower = 1.5f;
  float jumpTime = 0.5f;
  float repeatSeconds = 0.f;  // 0: only on Drop()

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(CurrencyDropSpawner, look));
    f(ENGINE_FIELD(CurrencyDropSpawner, pieces));
    f(ENGINE_FIELD(CurrencyDropSpawner, amount));
    f(ENGINE_FIELD(CurrencyDropSpawner, currencyId));
    f(ENGINE_FIELD(CurrencyDropSpawner, flyCurrency));
    f(ENGINE_FIELD(CurrencyDropSpawner, restSeconds));
    f(ENGINE_FIELD(CurrencyDropSpawner, jumpPower));
    f(ENGINE_FIELD(CurrencyDropSpawner, jumpTime));
    f(ENGINE_FIELD(CurrencyDropSpawner, repeatSeconds));
    f.Method(ENGINE_METHOD(CurrencyDropSpawner, Drop));
  }

  void OnEnable() override;
  // Bound to a button: one round of pieces.
  void Drop();

 private:
  engine::Subscription repeat_;
};

}  // namespace Veltrane::Debug
