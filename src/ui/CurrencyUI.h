// One currency display of the HUD: icon and amount with its sign, set at once or counted up over
// half a second of game time, with a punch of scale whenever the number changes.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>

namespace Veltrane::Managers::Menu {

class CurrencyUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> currencyAmountText;
  engine::Ref<engine::Image> currencyImage;
  engine::Ref<engine::Transform> flyCurrencyTargetTransform;  // where flying icons land
  std::string currencySign;
  int32_t currencyAmount = 0;  // the number shown
  engine::RoutineHandle incrementRoutine;
  engine::Tween punchTween;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(CurrencyUI, currencyAmountText));
    f(ENGINE_FIELD(CurrencyUI, currencyImage));
    f(ENGINE_FIELD(CurrencyUI, flyCurrencyTargetTransform));
    f(ENGINE_FIELD(CurrencyUI, punch));
    f(ENGINE_FIELD(CurrencyUI, punchDuration));
    f(ENGINE_FIELD(CurrencyUI, vibrato));
    f(ENGINE_FIELD(CurrencyUI, punchAnimationParent));
    f(ENGINE_FIELD(CurrencyUI, currencySign));
    f(ENGINE_FIELD(CurrencyUI, currencyAmount));
  }

  void Initialize(engine::AssetRef<engine::Sprite> currencyIcon, std::string sign, int32_t amount);
  // Shows `nextAmount` at once; punches only when the number changes.
  void SetCurrency(int32_t nextAmount);
  // Counts from the shown number to `nextAmount` over half a second of game time.
  void SetCurrencyIncremental(int32_t nextAmount);
  engine::Routine MoneyChangeRoutine(int32_t nextAmount);

 private:
  void PunchAnimation();
  void ShowAmount();

  float punch = 0.2f;
  float punchDuration = 0.5f;
  int vibrato = 6;
  engine::Ref<engine::Transform> punchAnimationParent;
};

}  // namespace Veltrane::Managers::Menu
