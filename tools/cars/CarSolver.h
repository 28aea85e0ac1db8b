// Solving and measuring car boards: the fewest taps that clear a board within its move budget,
// and the figures that say how hard the board is.
//
// Why a board can be solved in polynomial time. By the tap rules (TapRules.h) only an escape
// changes the board: a crash rolls the car back to where it parked, a reverse backs it against its
// start (its path never runs behind that point), an ignored tap does nothing. So every winning tap
// sequence holds each car's escape exactly once, and the fewest taps that clear a board of N cars
// is N whenever the board can be cleared at all. A car leaves exactly when none of its blockers is
// on the board, so escaping is monotone: a car that can leave still can after any other car has
// left, and one car's escape never stops another's. Hence "every car that can leave now leaves",
// repeated, clears every board that can be cleared, and it stalls only on a set of cars that each
// wait for another car of the set (or for a wall), which no tap order can break up.
#pragma once

#include <string>
#include <vector>

#include "cars/CarLevelModel.h"
#include "cars/TapRules.h"

namespace cartools {

// How hard a board is, by the game's rules. Exact definitions:
// - par: the fewest taps that clear the board; the number of cars when it can be cleared (see
//   above), -1 when it cannot.
// - depth: the number of rounds of "every car that can leave now leaves" that clear the board,
//   which is the length of the longest chain of cars each waiting for the next; -1 when the rounds
//   stall.
// - wrong first taps: the cars on the starting board whose tap spends a move but leaves the fewest
//   taps still needed as it was, because the car crashes into a car or a wall on its way out and
//   rolls back, or its front probe sees a car and it reverses against its start. Every escape at
//   the first tap lies on a best solution (escaping is monotone), so the first taps split into
//   free (they escape), wrong, and stuck (both probes see a car: ignored, no move spent).
// - within budget: the board can be cleared without the losing tap. The tap that spends the last
//   move loses the level while a car stands, and the tapped car stands, so a clean win needs
//   par <= budget - 1.
struct Difficulty {
  int cars = 0;
  int budget = 0;  // the move budget: cars + 4
  bool solvable = false;
  bool withinBudget = false;
  int par = -1;
  int depth = -1;
  int freeFirstTaps = 0;
  int wrongFirstTaps = 0;
  int stuckFirstTaps = 0;
  int neverLeave = 0;     // cars still standing when the rounds stall; 0 when solvable
  std::vector<int> taps;  // a best tap order (round by round, by index within a round); empty
                          // when the board cannot be cleared
};

Difficulty Measure(const TapRules& rules, int moveBudget);
Difficulty Measure(const CarLevelModel& model);

struct Solution {
  bool solved = false;    // cleared within the move budget
  std::vector<int> taps;  // car indices into the model, in tap order
  int statesVisited = 0;  // boards looked at by the exhaustive search; 0 for `Solve`
  int depth = 0;          // as in Difficulty
};

// The fewest taps that clear the board within `moveBudget`, by the rounds above: O(cars x depth).
Solution Solve(const TapRules& rules, int moveBudget);
Solution Solve(const CarLevelModel& model);

// The same question answered breadth-first over every set of cars still on the board, assuming
// nothing about the rules' structure: exponential, for cross-checking `Solve` and `Measure` on
// small boards. Throws std::length_error once it has looked at more than `maxStates` boards.
Solution SolveExhaustively(const TapRules& rules, int moveBudget, int maxStates = 1 << 20);

// "car-2 car-1 car-3", or "unsolvable".
std::string Describe(const CarLevelModel& model, const Solution& solution);

}  // namespace cartools
