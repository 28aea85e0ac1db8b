/*
 * Turns each gameplay, input or UI call into one raise on the root manager's bus. Most raisers go
 * through Raise, which looks the bus up afresh and runs the event's chain before returning;
 * Stationary instead runs the bus's separate drag chain. Because handlers run inside the call, the
 * argument records built here can live on the stack, and a handler must not keep the pointer. An
 * exception from a handler leaves the raiser, skipping whatever follows the raise.
 */
#include "core/events/EventRunner.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "core/utility/Haptics.h"
#include "economy/CurrencyManager.h"
#include "platform/prefs/Prefs.h"

#include <stdexcept>
#include <string>

namespace Veltrane::Managers::Events {

namespace {

EventManager& Bus() {
  EventManager* bus = MainManager::Instance()->EventManager();
  if (!bus) throw std::logic_error("the event bus does not exist before the boot has run");
  return *bus;
}

// With no record given, handlers receive a null args pointer, so a handler of such an event must
// not read it.
void Raise(EventTypes type, EventArgs* args = nullptr) {
  Bus().InvokeEvent(type, args);
}

}  // namespace

// The level is read before the raise, so a handler that changes the stored counter does not alter
// the number the other handlers receive.
void EventRunner::LevelStart() {
  IntArgs args(engine::Prefs().GetInt("Level", 0));
  Raise(EventTypes::LevelStart, &args);
  Veltrane::Utility::Haptics::Play(Veltrane::Utility::Haptics::Impulse::Medium);
}

void EventRunner::LevelFail() {
  Raise(EventTypes::LevelFail);
  Veltrane::Utility::Haptics::Play(Veltrane::Utility::Haptics::Impulse::Failure);
}

void EventRunner::LevelSuccess() {
  Raise(EventTypes::LevelSuccess);
  Veltrane::Utility::Haptics::Play(Veltrane::Utility::Haptics::Impulse::Success);
}

void EventRunner::LevelRestart() {
  Raise(EventTypes::LevelRestart);
}
// The bus's own removal runs first on this chain, yet level handlers still hear this raise, since
// it calls the chain taken beforehand; they are gone for the next one. LevelRestart works the same
// way.
void EventRunner::LevelFinish() {
  Raise(EventTypes::LevelFinish);
}

void EventRunner::ChangeVibMode(bool vibModeOn) {
  BoolArgs args(vibModeOn);
  Raise(EventTypes::VibrationChange, &args);
}

void EventRunner::EarnCurrency(int32_t currencyId, int32_t amount, bool addIncrementally) {
  CurrencyArgs args(currencyId, amount, addIncrementally);
  Raise(EventTypes::CurrencyEarned, &args);
}

bool EventRunner::SpendCurrency(int32_t currencyId, int32_t amount, bool incremental) {
  const CurrencyManager* currencies = MainManager::Instance()->CurrencyManager();
  if (!currencies)
    throw std::logic_error("SpendCurrency: the root manager has no currency manager");
  // Holding 50, a spend of 50 passes and one of 51 returns false with no event raised. The balance
  // is only read here.
  if (currencies->At(currencyId).currencyAmount < amount) return false;
  CurrencyArgs args(currencyId, amount, incremental);
  Raise(EventTypes::CurrencySpent, &args);
  return true;
}

void EventRunner::LoadSceneStart(bool levelFinish) {
  BoolArgs args(levelFinish);
  Raise(EventTypes::LoadSceneStart, &args);
}

void EventRunner::LoadSceneFinish() {
  Raise(EventTypes::LoadSceneFinish);
}

void EventRunner::Stationary(Vector3Args* args) {
  // Straight to the stationary chain: handlers on the OnStationary entry never hear drags.
  Bus().RunOnStationary(args);
}
void EventRunner::HoldStart(Vector3Args* args) {
  Raise(EventTypes::OnHoldStart, args);
}
void EventRunner::HoldFinish(Vector3Args* args) {
  Raise(EventTypes::OnHoldFinish, args);
}
void EventRunner::CheckWin() {
  Raise(EventTypes::CheckWin);
}
void EventRunner::Blackout() {
  Raise(EventTypes::Blackout);
}
void EventRunner::Colorize() {
  Raise(EventTypes::Colorize);
}
void EventRunner::CheckWays() {
  Raise(EventTypes::CheckWays);
}

}  // namespace Veltrane::Managers::Events
