#include "gameplay/cars/BonusMOVE.h"

#include "core/MainManager.h"
#include "core/events/EventRunner.h"
#include "core/utility/Haptics.h"
#include "gameplay/cars/IngameManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"

#include <stdexcept>

ENGINE_REGISTER(BonusMOVE);

using Veltrane::Managers::MainManager;

void BonusMOVE::LateUpdate() {
  const Veltrane::Managers::CurrencyManager* currencies =
      MainManager::Instance()->CurrencyManager();
  if (!currencies) throw std::logic_error("BonusMOVE: the root has no currency manager");
  engine::Required(BuyButton, *this, "BuyButton")
      .SetInteractable(currencies->At(kCurrency).currencyAmount >= kPrice);
}

void BonusMOVE::GetMove() {
  Veltrane::Utility::Haptics::Play(Veltrane::Utility::Haptics::Impulse::Selection);
  IngameManager* moves = IngameManager::Instance();
  if (!moves) throw std::logic_error("BonusMOVE: no IngameManager in the loaded scenes");
  moves->NumberOfMove += kMovesBought;
  moves->SetUI();
  // Not looked at: the button is interactable only while the player can pay.
  Veltrane::Managers::Events::EventRunner::SpendCurrency(kCurrency, kPrice, false);
  Veltrane::Managers::MenuManager* menu = MainManager::Instance()->MenuManager();
  if (!menu) throw std::logic_error("BonusMOVE: the root has no menu manager");
  menu->OpenGameAgain();
}
