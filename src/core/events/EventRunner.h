// The raisers through which gameplay, input and UI code raise bus events; each resolves the bus
// through the root manager at every call.
#pragma once

#include "core/events/EventArgs.h"

#include <cstdint>

namespace Veltrane::Managers::Events {

class EventRunner {
 public:
  // Raises LevelStart with the stored "Level" counter, then a medium haptic impulse.
  static void LevelStart();
  static void LevelFail();     // then a failure impulse
  static void LevelSuccess();  // then a success impulse
  static void LevelRestart();
  static void LevelFinish();
  static void ChangeVibMode(bool vibModeOn);
  static void EarnCurrency(int32_t currencyId, int32_t amount, bool addIncrementally);
  // Raises CurrencySpent only when the currency holds at least `amount`; false when refused.
  static bool SpendCurrency(int32_t currencyId, int32_t amount, bool incremental);
  static void LoadSceneStart(bool levelFinish);
  static void LoadSceneFinish();
  // The input raisers pass the caller's record on, so a control may reuse one record.
  static void Stationary(Vector3Args* args);
  static void HoldStart(Vector3Args* args);
  static void HoldFinish(Vector3Args* args);
  static void CheckWin();
  static void Blackout();
  static void Colorize();
  static void CheckWays();
};

}  // namespace Veltrane::Managers::Events
