// IngameManager: the moves left in the current car-escape level and their HUD label.
#pragma once

#include "core/utility/Singleton.h"
#include "platform/data/FieldMacros.h"

#include <cstdint>

class IngameManager : public Singleton<IngameManager> {
 public:
  int32_t NumberOfMove = 0;  // moves left; nothing stores it

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(IngameManager, NumberOfMove));
  }

  void MoveSetter(int32_t i);
  void DecreseMove();
  bool AnyMove() const { return NumberOfMove > 0; }
  // Shows NumberOfMove in the game panel's "leftMoves" label.
  void SetUI();
};
