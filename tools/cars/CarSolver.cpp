/*
 * Works on sets of cars held as bits, where bit i stands for car i and an empty set is a cleared
 * board. Measure peels the board in rounds and fills every figure, and Solve keeps only its answer
 * when that fits the budget. SolveExhaustively reaches its taps by searching boards layer by
 * layer, borrowing only the depth from Measure.
 */
#include "cars/CarSolver.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace cartools {

Difficulty Measure(const TapRules& rules, int moveBudget) {
  Difficulty d;
  const int count = static_cast<int>(rules.carCount());
  d.cars = count;
  d.budget = moveBudget;
  const CarSet all = AllCars(rules.carCount());
  for (int i = 0; i < count; ++i) {
    switch (rules.Tap(all, i)) {
      case TapOutcome::Escapes:
        ++d.freeFirstTaps;
        break;
      case TapOutcome::Crashes:
      case TapOutcome::Reverses:
        ++d.wrongFirstTaps;
        break;
      case TapOutcome::Ignored:
        ++d.stuckFirstTaps;
        break;
    }
  }

  CarSet board = all;
  int rounds = 0;
  std::vector<int> order;
  while (board != 0) {
    CarSet leaving = 0;
    // Each car is tested against the board as the round began, not against cars already leaving in
    // it. If car 0 waits for car 1, round one takes car 1 and round two car 0, giving depth 2
    // whatever their indices.
    for (int i = 0; i < count; ++i)
      if ((board >> i & 1) && !rules.Walled(i) && (rules.Blockers(i) & board) == 0) {
        leaving |= CarSet{1} << i;
        order.push_back(i);
      }
    // A round that frees nobody would repeat forever.
    if (leaving == 0) break;
    board &= ~leaving;
    ++rounds;
  }
  if (board != 0) {
    for (int i = 0; i < count; ++i) d.neverLeave += static_cast<int>(board >> i & 1);
    return d;
  }
  d.solvable = true;
  d.par = count;
  d.depth = rounds;
  // With 5 cars and a budget of 9, par 5 is within the 8 taps that can be spent without losing.
  d.withinBudget = d.par <= moveBudget - 1;
  d.taps = std::move(order);
  return d;
}

Difficulty Measure(const CarLevelModel& model) {
  return Measure(TapRules(model), model.MoveBudget());
}

Solution Solve(const TapRules& rules, int moveBudget) {
  Difficulty d = Measure(rules, moveBudget);
  Solution result;
  // A board that can be cleared only beyond the budget gives the same empty result as one that
  // cannot be cleared.
  if (!d.withinBudget) return result;
  result.solved = true;
  result.taps = std::move(d.taps);
  result.depth = d.depth;
  return result;
}

Solution Solve(const CarLevelModel& model) {
  return Solve(TapRules(model), model.MoveBudget());
}

Solution SolveExhaustively(const TapRules& rules, int moveBudget, int maxStates) {
  Solution result;
  const int count = static_cast<int>(rules.carCount());
  const CarSet start = AllCars(rules.carCount());
  struct Step {
    CarSet before;
    int car;
  };
  // Each board remembers the board and tap that first reached it. The start has no tap, hence -1,
  // which the walk back never reads because it stops there.
  std::unordered_map<CarSet, Step> reached{{start, {start, -1}}};
  std::vector<CarSet> layer{start}, next;
  const int maxTaps = moveBudget - 1;
  for (int taps = 0; !layer.empty(); ++taps) {
    for (CarSet board : layer) {
      if (++result.statesVisited > maxStates)
        throw std::length_error("the exhaustive search passed " + std::to_string(maxStates) +
                                " boards");
      if (board != 0) continue;
      for (CarSet at = board; at != start; at = reached[at].before)
        result.taps.push_back(reached[at].car);
      std::reverse(result.taps.begin(), result.taps.end());
      result.solved = true;
      result.depth = Measure(rules, moveBudget).depth;
      return result;
    }
    if (taps == maxTaps) break;
    next.clear();
    // Every tap is tried; those that leave the board as it was lead to a board already reached.
    for (CarSet board : layer) {
      for (int i = 0; i < count; ++i) {
        if (!(board >> i & 1)) continue;
        const CarSet after =
            rules.Tap(board, i) == TapOutcome::Escapes ? board & ~(CarSet{1} << i) : board;
        // Only the first arrival is kept, and layers grow by one tap, so that arrival uses the
        // fewest taps. With two free cars, 11 leads to 10 and 01, and 00 is recorded once, from
        // 10.
        if (reached.emplace(after, Step{board, i}).second) next.push_back(after);
      }
    }
    layer.swap(next);
  }
  return result;
}

std::string Describe(const CarLevelModel& model, const Solution& solution) {
  if (!solution.solved) return "unsolvable";
  std::string out;
  for (int car : solution.taps) out += (out.empty() ? "" : " ") + model.cars[car].id;
  return out;
}

}  // namespace cartools
