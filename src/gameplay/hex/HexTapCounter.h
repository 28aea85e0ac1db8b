// Counts the taps that turn a tile of a hex board and shows them in the HUD's moves pill. A hex
// board has no move budget, so the pill reads "TAPS 0", "TAPS 1", ... instead of moves left; a tap
// that only cuts a busy tile's turn short turns nothing and is not counted.
#pragma once

#include "core/events/LevelBus.h"

#include "core/events/EventArgs.h"
#include "platform/object/Behaviour.h"

#include <cstdint>

class HexTapCounter : public engine::Behaviour {
 public:
  int32_t taps = 0;  // taps that lifted a tile on this board

  template <class F>
  static void Describe(F&) {}

  void Awake() override;
  void OnDestroy() override;

  // The pill's caption on a hex board.
  static constexpr const char* kCaption = "TAPS";

 private:
  // Every tap that lifts a tile dims the board once: the count follows the dimming.
  void Counted(Veltrane::Managers::Events::EventArgs* args);
  // Writes the label into the HUD, when there is one (a board can run without the menu).
  void Show() const;
  LevelBus bus_;
};
