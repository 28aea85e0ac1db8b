/*
 * Holds an amount in memory, and Earn, Spend and Reset also write it to the prefs under a key
 * built from the id. Initialize must come first, because until then the id is 0 and writes go to
 * "Currency0".
 */
#include "economy/Currency.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "platform/prefs/Prefs.h"

namespace Veltrane::Managers::Currencies {

using Veltrane::Managers::Events::EventHandler;

std::string Currency::Key() const {
  return "Currency" + std::to_string(currencyId);
}

void Currency::Initialize(int32_t cId) {
  // Per-level: the editor amount stands until the first load; its key is written, never read.
  if (resetOnLevelChange) {
    MainManager::Instance()->EventManager()->Register(
        EventTypes::LevelLoaded, EventHandler::Bind<&Currency::Reset>(this), false);
    currencyId = cId;
    return;
  }
  currencyId = cId;
  // A key not yet stored gives 0, which also replaces an amount set in the editor.
  currencyAmount = engine::Prefs().GetInt(Key(), 0);
}

void Currency::Reset(Veltrane::Managers::Events::EventArgs*) {
  engine::Prefs().SetInt(Key(), 0);
  currencyAmount = 0;
}

void Currency::Earn(int32_t earningsAmount) {
  currencyAmount = WrappingAdd(currencyAmount, earningsAmount);
  SetPlayerPref();
}

// The balance is not checked here: spending 5 from 3 stores -2.
void Currency::Spend(int32_t spentAmount) {
  currencyAmount = WrappingSub(currencyAmount, spentAmount);
  SetPlayerPref();
}

void Currency::SetPlayerPref() const {
  engine::Prefs().SetInt(Key(), currencyAmount);
}

}  // namespace Veltrane::Managers::Currencies
