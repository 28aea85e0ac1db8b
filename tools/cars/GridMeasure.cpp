/*
 * Judges a board on its cells alone: whether it fits, how its cars divide into free, wrong and
 * stuck first taps, and how many rounds clear it. Walls and cars claim cells in one owner grid,
 * scans along the ways out turn that grid into sets of blockers, and the rounds then work on those
 * sets.
 */
#include "cars/GridMeasure.h"

#include <vector>

#include "cars/TapRules.h"

namespace cartools {

GridMeasure MeasureGrid(const GridBoard& board) {
  GridMeasure m;
  constexpr int kEmpty = -1, kWall = -2;
  const int count = static_cast<int>(board.cars.size());
  std::vector<int> owner(static_cast<size_t>(board.columns * board.rows), kEmpty);
  auto inside = [&](GridCell c) {
    return c.column >= 0 && c.row >= 0 && c.column < board.columns && c.row < board.rows;
  };
  auto at = [&](GridCell c) -> int& { return owner[c.column + c.row * board.columns]; };
  auto claim = [&](GridCell c, int who) {
    if (!inside(c) || at(c) != kEmpty) return false;
    at(c) = who;
    return true;
  };
  for (const GridCell& wall : board.walls) m.fits = m.fits && claim(wall, kWall);
  for (int i = 0; i < count && m.fits; ++i)
    for (int k = 0; k < board.cars[i].length; ++k)
      m.fits = m.fits && claim(Step(board.cars[i].rear, board.cars[i].heading, k), i);
  // A car is one bit of a CarSet, so more than 64 cars count as not fitting.
  if (!m.fits || count > 64) {
    m.fits = false;
    return m;
  }

  std::vector<CarSet> blockers(static_cast<size_t>(count), 0);
  CarSet walled = 0;
  for (int i = 0; i < count; ++i) {
    const GridCar& car = board.cars[i];
    for (GridCell c = Step(FrontCell(car), car.heading); inside(c); c = Step(c, car.heading)) {
      if (at(c) == kWall) walled |= CarSet{1} << i;
      if (at(c) >= 0) blockers[i] |= CarSet{1} << at(c);
    }
    if (blockers[i] == 0 && !(walled >> i & 1)) {
      ++m.freeFirstTaps;
      continue;
    }
    const GridCell ahead = Step(FrontCell(car), car.heading);
    const GridCell behind = Step(car.rear, car.heading, -1);
    const bool frontSees = inside(ahead) && at(ahead) >= 0;
    const bool rearSees = inside(behind) && at(behind) >= 0;
    if (frontSees && rearSees)
      ++m.stuckFirstTaps;
    else
      ++m.wrongFirstTaps;
  }

  CarSet onBoard = AllCars(static_cast<size_t>(count));
  int rounds = 0;
  while (onBoard != 0) {
    // The set is completed before a car is taken off, so a car freed in this round leaves in the
    // next: A behind B behind C gives depth 3.
    CarSet leaving = 0;
    for (int i = 0; i < count; ++i)
      if ((onBoard >> i & 1) && !(walled >> i & 1) && (blockers[i] & onBoard) == 0)
        leaving |= CarSet{1} << i;
    // The cars left wait for one another or a wall; depth stays -1, but the first-tap counts are
    // already filled in.
    if (leaving == 0) return m;
    onBoard &= ~leaving;
    ++rounds;
  }
  m.solvable = true;
  m.depth = rounds;
  return m;
}

}  // namespace cartools
