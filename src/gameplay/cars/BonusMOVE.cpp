/*
 * Sells extra moves for currency. Each frame it refreshes the buy button and the labels; a
 * purchase adds the moves, spends the price and then calls the menu's OpenGameAgain. Price and
 * move count are read afresh each time through the same two getters.
 */
#include "gameplay/cars/BonusMOVE.h"

#include "core/MainManager.h"
#include "core/events/EventRunner.h"
#include "core/utility/Haptics.h"
#include "gameplay/cars/IngameManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"

#include <algorithm>
#include <stdexcept>
#include <string>

ENGINE_REGISTER(BonusMOVE);

using Veltrane::Managers::MainManager;

// A linked variable overrides the built-in price, and a negative value counts as 0.
int32_t BonusMOVE::Price() const {
  return priceVariable ? std::max(0, priceVariable->value) : kPrice;
}

int32_t BonusMOVE::MovesBought() const {
  return movesVariable ? std::max(0, movesVariable->value) : kMovesBought;
}

void BonusMOVE::LateUpdate() {
  const Veltrane::Managers::CurrencyManager* currencies =
      MainManager::Instance()->CurrencyManager();
  if (!currencies) throw std::logic_error("BonusMOVE: the root has no currency manager");
  const int32_t price = Price();
  // Holding exactly the price is enough: 100 against a price of 100 keeps the button enabled.
  engine::Required(BuyButton, *this, "BuyButton")
      .SetInteractable(currencies->At(kCurrency).currencyAmount >= price);
  // The text is rebuilt only when the number differs from the one last shown.
  if (priceLabel && price != shownPrice_) {
    shownPrice_ = price;
    priceLabel->SetText(std::to_string(price));
  }
  const int32_t moves = MovesBought();
  if (movesLabel && moves != shownMoves_) {
    shownMoves_ = moves;
    movesLabel->SetText("+" + std::to_string(moves) + " Moves");
  }
}

void BonusMOVE::GetMove() {
  Veltrane::Utility::Haptics::Play(Veltrane::Utility::Haptics::Impulse::Selection);
  IngameManager* moves = IngameManager::Instance();
  // Checked first, so a missing manager throws before any moves are added or currency is spent.
  if (!moves) throw std::logic_error("BonusMOVE: no IngameManager in the loaded scenes");
  moves->NumberOfMove += MovesBought();
  moves->SetUI();
  // Not looked at: the button is interactable only while the player can pay.
  Veltrane::Managers::Events::EventRunner::SpendCurrency(kCurrency, Price(), false);
  Veltrane::Managers::MenuManager* menu = MainManager::Instance()->MenuManager();
  if (!menu) throw std::logic_error("BonusMOVE: the root has no menu manager");
  menu->OpenGameAgain();
}
