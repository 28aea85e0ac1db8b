// The taps that bring every tile of a hex board home.
//
// In the game a tap that is acted on turns one tile clockwise by one side and changes nothing
// else. Taps are refused while a tile is busy (from its lift until it has settled, about 0.85 s),
// and a tap on another tile or a gap while one is busy only cuts the busy tile's sequence short:
// neither turns a tile. So a tile needs exactly (home - current) mod 6 taps, none can be spared,
// and the order does not matter; a player or a bot only has to wait for each settle before the
// next tap.
#pragma once

#include <string>
#include <vector>

#include "hex/HexBoard.h"

namespace hextools {

struct TapPlan {
  std::vector<int> taps;  // per tile, in board order
  int total = 0;          // the board's par from this state
};

TapPlan TapsHome(const HexBoard& board, const Turns& from);
inline TapPlan TapsHome(const HexBoard& board) {
  return TapsHome(board, board.CurrentTurns());
}

// The fewest taps from `from` to home found by breadth-first search over the tap rule alone;
// -1 when the board has more than `maxStates` rotations. The tests hold TapsHome against it.
int FewestTapsByBreadthFirst(const HexBoard& board, const Turns& from, size_t maxStates = 1 << 20);

// "tile-0 x2, tile-3 x4", or "already home".
std::string Describe(const HexBoard& board, const TapPlan& plan);

}  // namespace hextools
