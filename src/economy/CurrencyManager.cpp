/*
 * Applies earned and spent amounts to the currency an event names. Initialize subscribes both
 * handlers on the event bus; after that each event has its record type checked, its currency
 * looked up by id, and the new amount stored within the same call. Neither handler compares the
 * amount with the balance, so a buyer tests that before raising the event, as
 * UpgradeItemData::Upgrade does.
 */
#include "economy/CurrencyManager.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"

#include <stdexcept>
#include <string>

namespace Veltrane::Managers {

using Events::CurrencyArgs;
using Events::EventHandler;

void CurrencyManager::Initialize() {
  Events::EventManager* bus = MainManager::Instance()->EventManager();
  bus->Register(EventTypes::CurrencyEarned, EventHandler::Bind<&CurrencyManager::EarnMoney>(this),
                false);
  bus->Register(EventTypes::CurrencySpent, EventHandler::Bind<&CurrencyManager::SpendMoney>(this),
                false);
  // The position in the list is the id, and At indexes by it, so reordering the list changes which
  // currency an id means.
  for (size_t i = 0; i < currencies.size(); ++i) currencies[i].Initialize(static_cast<int32_t>(i));
}

namespace {
// The cast yields null for a null argument as well as for another record type, so both throw
// before an amount changes.
const CurrencyArgs& Expect(Events::EventArgs* args, const char* handler) {
  auto* currency = dynamic_cast<CurrencyArgs*>(args);
  if (!currency)
    throw std::invalid_argument(std::string(handler) + ": expected a CurrencyArgs record");
  return *currency;
}
}  // namespace

void CurrencyManager::EarnMoney(Events::EventArgs* eventArgs) {
  const CurrencyArgs& args = Expect(eventArgs, "CurrencyManager::EarnMoney");
  Currencies::Currency& c = At(args.currencyId);
  c.currencyAmount = Currencies::WrappingAdd(c.currencyAmount, args.changeAmount);
  c.SetPlayerPref();
}

void CurrencyManager::SpendMoney(Events::EventArgs* eventArgs) {
  const CurrencyArgs& args = Expect(eventArgs, "CurrencyManager::SpendMoney");
  Currencies::Currency& c = At(args.currencyId);
  c.currencyAmount = Currencies::WrappingSub(c.currencyAmount, args.changeAmount);
  c.SetPlayerPref();
}

Currencies::Currency& CurrencyManager::At(int32_t currencyId) {
  // With 3 currencies, ids 0 to 2 pass, while -1 and 3 throw.
  if (currencyId < 0 || static_cast<size_t>(currencyId) >= currencies.size())
    throw std::out_of_range("currency id " + std::to_string(currencyId) + " is not in '" + path() +
                            "' (" + std::to_string(currencies.size()) + " currencies)");
  return currencies[static_cast<size_t>(currencyId)];
}

const Currencies::Currency& CurrencyManager::At(int32_t currencyId) const {
  return const_cast<CurrencyManager*>(this)->At(currencyId);
}

}  // namespace Veltrane::Managers

ENGINE_REGISTER(Veltrane::Managers::CurrencyManager);
