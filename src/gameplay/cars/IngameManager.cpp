/*
 * Keeps the count of moves left and rewrites the HUD label after each change made through its
 * methods.
 */
#include "gameplay/cars/IngameManager.h"

#include "gameplay/cars/GamePanelLabel.h"
#include "platform/data/TypeRegistry.h"

ENGINE_REGISTER(IngameManager);

void IngameManager::MoveSetter(int32_t i) {
  NumberOfMove = i;
  SetUI();
}

void IngameManager::DecreseMove() {
  // Nothing stops the count at zero here; the tap handler tests it before spending.
  --NumberOfMove;
  ++movesSpent;
  SetUI();
}

void IngameManager::SetUI() {
  cars_detail::WriteGamePanelLabel(&Veltrane::Managers::Menu::GamePanel::leftMoves, "leftMoves",
                                   NumberOfMove);
}
