// Currency drop and fly effects: a piece pops up at a point of the scene, jumps to the ground,
// rests, then flies as an icon into the HUD's display of its currency or pops up as a "+" text;
// the amount is earned only when the icon lands or the text has popped. Pieces, icons and texts
// come from the pools and go back by deactivation. The boot does not initialise it.
#pragma once

#include "economy/CurrencyDropElement.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"

#include <cstdint>

namespace Veltrane::Managers {

namespace Menu {
class CurrencyUI;
}

class CurrencyDropManager : public engine::Behaviour {
 public:
  template <class F>
  static void Describe(F& /*f*/) {}

  // Takes a piece from the pool at `startPosition` (identity rotation, scale 0) and starts its
  // effect; see CurrencyDropElementController::GetCurrencyDropElement.
  void CurrencyDropElement(::CurrencyDropElement currencyDropElement,
                           const engine::Vector3& startPosition, const engine::Vector3& targetScale,
                           int32_t increasingAmount, int32_t currencyElementId, bool flyCurrency,
                           float currencyEndDelay, float jumpPower, float jumpTime);

  // An icon from the pool starts at the screen point of the world point `flyPosition` and flies
  // in one second into the HUD display of currency `currencyElementId`, which then earns
  // `increasingAmount`.
  void FlyCurrency(const engine::Vector3& flyPosition, int32_t increasingAmount,
                   int32_t currencyElementId);

  // A "+<amount>" text from the pool pops up at the screen point of `position`, inside the HUD
  // display of currency `currencyElementId`, to `targetScale`; the amount is earned when it has
  // popped.
  void CurrencyText(const engine::Vector3& position, int32_t increasingAmount,
                    int32_t currencyElementId, float targetScale);

 private:
  // The HUD's display of the currency; a set-up fault when there is none.
  static Menu::CurrencyUI& Display(int32_t currencyElementId);
  // The screen point of a world point through the main camera, as a position on the HUD canvas.
  static engine::Vector3 ScreenPoint(const engine::Vector3& world);
};

}  // namespace Veltrane::Managers
