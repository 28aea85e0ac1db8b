// The shortest tap sequence that clears a car board within its move budget.
#pragma once

#include <string>
#include <vector>

#include "cars/CarLevelModel.h"
#include "cars/TapRules.h"

namespace cartools {

struct Solution {
  bool solved = false;
  std::vector<int> taps;  // car indices into the model, in tap order
  int statesVisited = 0;
  int depth = 0;  // rounds of "every car that can leave now leaves": the length of the longest
                  // chain of cars that wait for one another
};

// Breadth-first over the sets of cars still on the board. Taps that do not free a car (a crash
// rolls the car back, a reverse parks it again) leave the state as it was, so only escapes are
// moves of the search. The tap that spends the last move of the budget loses the level while a
// car stands, and the tapped car always stands, so a clean win uses at most `moveBudget - 1` taps.
Solution Solve(const TapRules& rules, int moveBudget);
Solution Solve(const CarLevelModel& model);

// "car-2 car-1 car-3", or "unsolvable".
std::string Describe(const CarLevelModel& model, const Solution& solution);

}  // namespace cartools
