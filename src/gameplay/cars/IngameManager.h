// IngameManager: the moves left in the current car-escape level and their HUD label.
#pragma once

#include "core/utility/Singleton.h"
#include "platform/data/FieldMacros.h"

#include <cstdint>

class IngameManager : public Singleton<IngameManager> {
 public:
  int32_t NumberOfMove = 0;  // moves left; nothing stores it
  int32_t movesSpent = 0;    // accepted taps of this level (bought moves not counted), for stars

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(IngameManager, NumberOfMove));
  }

  void MoveSetter(int32_t i);
  // One move spent: one fewer left, one more counted as spent.
  void DecreseMove();
  bool AnyMove() const { return NumberOfMove > 0; }
  // Shows NumberOfMove in the game panel's "leftMoves" label.
  void SetUI();
};
