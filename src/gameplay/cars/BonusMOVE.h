// BonusMOVE: the buy-moves button of the fail screen: five more moves for 500 of currency 0,
// then back to play. The button is interactable only while the player can pay.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"

class BonusMOVE : public engine::Behaviour {
 public:
  static constexpr int kMovesBought = 5;
  static constexpr int kPrice = 500;
  static constexpr int kCurrency = 0;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(BonusMOVE, BuyButton));
    f.Method(ENGINE_METHOD(BonusMOVE, GetMove));
  }

  // Every frame after the updates: the button follows the amount of currency 0.
  void LateUpdate() override;
  // The button's click, bound in the editor.
  void GetMove();

 private:
  engine::Ref<engine::Button> BuyButton;
};
