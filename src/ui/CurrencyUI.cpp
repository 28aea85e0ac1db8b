/*
 * Shows a currency amount either at once or through a per-frame routine. Both paths write
 * currencyAmount and redraw from it, so that field is the number on screen, not a separate target.
 * The counting routine finishes through SetCurrency, which sets the exact final amount.
 */
#include "ui/CurrencyUI.h"

#include "platform/data/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <utility>

namespace Veltrane::Managers::Menu {

namespace {
constexpr float kCountUpRate = 2.f;  // t reaches 1 after half a second
constexpr float kPunchElasticity = 1.f;
}  // namespace

void CurrencyUI::Initialize(engine::AssetRef<engine::Sprite> currencyIcon, std::string sign,
                            int32_t amount) {
  currencyImage->SetSprite(std::move(currencyIcon));
  currencySign = std::move(sign);
  SetCurrency(amount);
}

void CurrencyUI::SetCurrency(int32_t nextAmount) {
  // The comparison must come before the assignment below, which would make the two amounts equal.
  if (nextAmount != currencyAmount) PunchAnimation();
  currencyAmount = nextAmount;
  ShowAmount();
}

void CurrencyUI::SetCurrencyIncremental(int32_t nextAmount) {
  // A count still running would keep writing currencyAmount towards its old target, so it is
  // stopped before the new one starts.
  if (incrementRoutine) StopRoutine(incrementRoutine);
  PunchAnimation();
  incrementRoutine = StartRoutine(MoneyChangeRoutine(nextAmount));
}

engine::Routine CurrencyUI::MoneyChangeRoutine(int32_t nextAmount) {
  float t = 0.f;
  while (t < 1.f) {
    const float c = std::clamp(t, 0.f, 1.f);
    // The start is read again each frame, so steps compound: from 0 to 100, t values of 0, 0.2 and
    // 0.4 show 0, 20 and 52.
    const float shown = static_cast<float>(currencyAmount);
    // Moves by the fraction t of what is left, so it eases in; SetCurrency then lands it exactly.
    currencyAmount = static_cast<int32_t>(shown + (static_cast<float>(nextAmount) - shown) * c);
    ShowAmount();
    t += kCountUpRate * engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // This punches again unless the last step had already reached the target.
  SetCurrency(nextAmount);
}

void CurrencyUI::PunchAnimation() {
  // Finishes the previous punch first, so two do not work on the same scale together.
  punchTween.Complete();
  punchTween = engine::tween::PunchScale(*punchAnimationParent, {punch, punch, punch},
                                         punchDuration, vibrato, kPunchElasticity);
}

void CurrencyUI::ShowAmount() {
  currencyAmountText->SetText(std::to_string(currencyAmount) + currencySign);
}

}  // namespace Veltrane::Managers::Menu

ENGINE_REGISTER(Veltrane::Managers::Menu::CurrencyUI);
