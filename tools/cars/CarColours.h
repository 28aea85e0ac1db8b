// Which of the kit's body colours each car of a layout wears: no two cars that touch side to side
// or nose to side share one, so that every car reads as a piece of its own on the board.
#pragma once

#include <vector>

#include "cars/CarLevelWriter.h"

namespace cartools {

// The writer's palette has this many colours.
constexpr int kPaintCount = 5;

// True when the two parked cars lie edge to edge: a sliver of floor at most 0.3 wide between them
// along one axis, and a face length of at least 0.1 shared along the other.
bool CarsTouch(const LayoutCar& a, const LayoutCar& b);

// A colour index (0 to kPaintCount - 1) per car, in the layout's order. Touching cars always get
// different colours (the cars' contact graph is planar, so five colours always suffice); among the
// colours left, a car takes the one that cars touching it only corner to corner wear least, then
// the one least used so far, so that the colours spread evenly over the board. Depends only on
// where the cars stand, never on their order of escape.
std::vector<int> PaintCars(const std::vector<LayoutCar>& cars);

}  // namespace cartools
