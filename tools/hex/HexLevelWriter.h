// Writes a hex board as a level template in kit form: the level root places the kit's board
// camera (which frames the board itself), background and board, one Tile per tile with the
// spokes, kerbs and hub its road pattern shows switched on, and a Truck on each tile that carries
// one. The tiles are written at their current rotations, the start the generator chose.
#pragma once

#include <string>

#include "hex/HexBoard.h"

namespace hextools {

// The trucks' colours, given in turn: warm and clear against the roads and the grass.
constexpr int kTruckColours = 4;

std::string WriteHexLevel(const HexBoard& board);

}  // namespace hextools
