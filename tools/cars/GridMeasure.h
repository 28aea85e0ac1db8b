// The solver's figures for a grid board, worked out on the cells alone: a car waits for every car
// standing in a cell of its way to the edge, its front probe sees the car in the cell right ahead
// and its rear probe the car in the cell right behind. On grid boards every gap is far inside or
// far outside the probes' reach (see kGridCell), so this agrees with the level model read from the
// written file; the generator checks that it does for every level it writes.
#pragma once

#include "cars/GridBoard.h"

namespace cartools {

struct GridMeasure {
  bool fits = true;  // every car on the grid, no two cars or a car and a wall on one cell
  bool solvable = false;
  int depth = -1;  // as in Difficulty (CarSolver.h)
  int freeFirstTaps = 0, wrongFirstTaps = 0, stuckFirstTaps = 0;
};

GridMeasure MeasureGrid(const GridBoard& board);

}  // namespace cartools
