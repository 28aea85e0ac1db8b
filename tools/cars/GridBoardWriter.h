// Writes a grid board as a level file the level reader and the game accept: the level writer's
// cars and walls, with three-cell cars lengthened and the board, ground and camera fitted to the
// grid so that a portrait board fills a phone screen.
#pragma once

#include <string>

#include "cars/GridBoard.h"

namespace cartools {

// The camera's orthographic size that shows the whole grid on a portrait screen (9:16) below the
// HUD, with a margin.
float FramingSize(int columns, int rows);

std::string WriteGridBoard(const GridBoard& board);

}  // namespace cartools
