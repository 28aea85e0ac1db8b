// Builds grid boards that can be cleared by design, placing cars in the reverse of an escape order:
// each new car goes where its way to the edge is clear of every car placed before it and of the
// walls, so a car can only wait for cars placed after it and the board clears newest car first.
#pragma once

#include "cars/GridBoard.h"
#include "cars/SeededRandom.h"

namespace cartools {

struct BuildPlan {
  int cars = 0;
  int walls = 0;
  int longCarsPercent = 0;  // chance that a car is three cells long
  int aimDepth = 1;         // the depth the last car should bring the board to
  int maxDepth = 1;         // never exceeded
};

// Fills `board` (its columns and rows set, no cars or walls yet): walls on drawn cells first, then
// the cars, each taken from the places that keep the depth on course for `aimDepth` (reached about
// evenly over the build) and, among those, one that the most cars free so far would wait for.
// `board.cars` ends in build order. Returns false when the board fills up before every car has a
// place.
bool BuildInReverse(SeededRandom& random, const BuildPlan& plan, GridBoard& board);

}  // namespace cartools
