// The game's currencies (a shared data asset): amounts change only through CurrencyEarned and
// CurrencySpent, and each change is stored at once.
#pragma once

#include "core/events/EventArgs.h"
#include "economy/Currency.h"
#include "platform/data/TypeRegistry.h"

#include <vector>

namespace Veltrane::Managers {

class CurrencyManager : public engine::DataAsset {
 public:
  std::vector<Currencies::Currency> currencies;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(CurrencyManager, currencies));
  }

  // Subscribes the two handlers, then initialises every currency with its index as id.
  void Initialize();
  void EarnMoney(Events::EventArgs* eventArgs);
  void SpendMoney(Events::EventArgs* eventArgs);

  // The currency with this id; throws std::out_of_range naming the id when there is none.
  Currencies::Currency& At(int32_t currencyId);
  const Currencies::Currency& At(int32_t currencyId) const;
};

}  // namespace Veltrane::Managers
