// The HUD's slot: the two labels the car-escape levels write (moves left, amount won). The full
// panel with its views and currency displays comes with the user interface.
#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"

namespace Veltrane::Managers::Menu {

class GamePanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> leftMoves;     // moves left, written by the move counter
  engine::Ref<engine::Text> earnCurrency;  // amount won by the last level

  template <class F>
  static void Describe(F& f) {
    f("leftMoves", &GamePanel::leftMoves)("earnCurrency", &GamePanel::earnCurrency);
  }
};

}  // namespace Veltrane::Managers::Menu
