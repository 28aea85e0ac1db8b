/*
 * Asks the root's drop manager for one round of pieces, either through Drop() or from a timer that
 * OnEnable starts when `repeatSeconds` is positive.
 */
#include "debug/playground/CurrencyDropSpawner.h"

#include "core/MainManager.h"
#include "economy/CurrencyDropManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Transform.h"

#include <stdexcept>

namespace Veltrane::Debug {

void CurrencyDropSpawner::OnEnable() {
  if (repeatSeconds <= 0.f) return;
  // Enabling again replaces the earlier timer, so two never run side by side.
  repeat_.Dispose();
  repeat_ =
      engine::timers::Every(repeatSeconds, [this] { Drop(); },
                            {.owner = this, .lifetime = engine::timers::Lifetime::UntilDisabled});
}

void CurrencyDropSpawner::Drop() {
  auto* drops = Managers::MainManager::Instance()->CurrencyDropManager();
  if (!drops) throw std::logic_error("CurrencyDropSpawner: the root has no drop manager");
  // With 3 pieces of 10 a round carries 30.
  for (int32_t i = 0; i < pieces; ++i)
    drops->CurrencyDropElement(look, transform().position(), {1, 1, 1}, amount, currencyId,
                               flyCurrency, restSeconds, jumpPower, jumpTime);
}

}  // namespace Veltrane::Debug

ENGINE_REGISTER(Veltrane::Debug::CurrencyDropSpawner);
