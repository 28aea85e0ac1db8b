// Small grid boards laid out by hand, with the figures the solver must find for them: par, depth,
// and what the first tap on each car does. Checked against the model (read back from the written
// level file) and against the game itself.
#pragma once

#include <ostream>
#include <vector>

#include "cars/GridBoard.h"

namespace cartools_test {

struct GridCase {
  const char* what;
  cartools::GridBoard board;
  int par, depth;  // -1: the board cannot be cleared
  int wrong, free, stuck;
};
inline void PrintTo(const GridCase& c, std::ostream* os) {
  *os << c.what;
}

inline cartools::GridBoard Board(std::vector<cartools::GridCar> cars,
                                 std::vector<cartools::GridCell> walls = {}) {
  return {"Hand-laid", 5, 8, std::move(cars), std::move(walls)};
}

// Five columns by eight rows; a car is given by its rear cell, heading and length.
inline std::vector<GridCase> GridCases() {
  using cartools::Heading;
  const Heading N = Heading::North, E = Heading::East, S = Heading::South, W = Heading::West;
  return {
      {"one free car", Board({{{2, 3}, N, 2}}), 1, 1, 0, 1, 0},
      // The back car's probe sees the middle one and it backs up (against its start); the middle
      // one has cars right ahead and right behind, so its tap is ignored.
      {"three nose to tail in one lane", Board({{{2, 0}, N, 2}, {{2, 2}, N, 2}, {{2, 4}, N, 2}}), 3,
       3, 1, 1, 1},
      // The short car's way south runs into the long car across the bottom row two cells on: out
      // of probe reach, so it drives and crashes.
      {"a crash into a long car", Board({{{0, 0}, E, 3}, {{1, 3}, S, 2}}), 2, 2, 1, 1, 0},
      // Each car waits for the one before it, each heading another way: A leaves east, B (three
      // long) south past where A stood, C east through B's column, D north through C's row.
      {"a chain of four, every heading",
       Board({{{3, 0}, E, 2}, {{3, 3}, S, 3}, {{0, 2}, E, 2}, {{1, 0}, N, 2}}), 4, 4, 3, 1, 0},
      {"cars that do not meet leave in one round",
       Board({{{1, 0}, W, 2}, {{4, 5}, N, 3}, {{2, 4}, S, 2}}), 3, 1, 0, 3, 0},
      // Both drive into each other's lane: neither can ever leave.
      {"head on in one lane", Board({{{2, 0}, N, 2}, {{2, 5}, S, 2}}), -1, -1, 2, 0, 0},
      {"a wall in the way", Board({{{2, 0}, N, 2}}, {{2, 5}}), -1, -1, 1, 0, 0},
      // A wall beside the lane and one behind the car stop nothing.
      {"walls off the way", Board({{{2, 1}, N, 3}}, {{2, 0}, {3, 5}}), 1, 1, 0, 1, 0},
  };
}

}  // namespace cartools_test
