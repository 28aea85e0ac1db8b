// BonusMOVE: the buy-moves button of the fail screen: five more moves for 500 of currency 0,
// then back to play. The button is interactable only while the player can pay. Price and count
// may come from remote variables; without them (or without a remote value) the defaults hold.
#pragma once

#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/ScriptableVariable.h"

#include <cstdint>

class BonusMOVE : public engine::Behaviour {
 public:
  static constexpr int kMovesBought = 5;
  static constexpr int kPrice = 500;
  static constexpr int kCurrency = 0;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(BonusMOVE, BuyButton));
    f(ENGINE_FIELD(BonusMOVE, priceVariable));
    f(ENGINE_FIELD(BonusMOVE, movesVariable));
    f(ENGINE_FIELD(BonusMOVE, priceLabel));
    f(ENGINE_FIELD(BonusMOVE, movesLabel));
    f.Method(ENGINE_METHOD(BonusMOVE, GetMove));
  }

  // Every frame after the updates: the button follows the amount of currency 0, and the labels
  // the price and the moves it buys.
  void LateUpdate() override;
  // The button's click, bound in the editor.
  void GetMove();

  // The price in currency 0 and the moves it buys: the variables' values (never below 0, so a
  // bad remote value cannot pay the player), or the defaults when a variable is not set.
  int32_t Price() const;
  int32_t MovesBought() const;

 private:
  engine::Ref<engine::Button> BuyButton;
  engine::AssetRef<IntVariable> priceVariable;  // optional
  engine::AssetRef<IntVariable> movesVariable;  // optional
  engine::Ref<engine::Text> priceLabel;         // optional: shows the price
  engine::Ref<engine::Text> movesLabel;         // optional: shows "+5 Moves"
  // What the labels show, so they are written when the values change only.
  int32_t shownPrice_ = -1;
  int32_t shownMoves_ = -1;
};
