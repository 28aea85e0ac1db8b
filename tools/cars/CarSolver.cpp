#include "cars/CarSolver.h"

#include <algorithm>
#include <unordered_map>

namespace cartools {
namespace {

int Depth(const TapRules& rules) {
  CarSet board = AllCars(rules.carCount());
  int rounds = 0;
  while (board != 0) {
    CarSet leaving = 0;
    for (size_t i = 0; i < rules.carCount(); ++i)
      if ((board >> i & 1) && rules.Tap(board, static_cast<int>(i)) == TapOutcome::Escapes)
        leaving |= CarSet{1} << i;
    if (leaving == 0) return -1;
    board &= ~leaving;
    ++rounds;
  }
  return rounds;
}

}  // namespace

Solution Solve(const TapRules& rules, int moveBudget) {
  Solution result;
  const CarSet start = AllCars(rules.carCount());
  struct Step {
    CarSet before;
    int car;
  };
  std::unordered_map<CarSet, Step> reached{{start, {start, -1}}};
  std::vector<CarSet> layer{start}, next;
  const int maxTaps = moveBudget - 1;
  for (int taps = 0; !layer.empty(); ++taps) {
    for (CarSet board : layer) {
      ++result.statesVisited;
      if (board == 0) {
        for (CarSet at = board; at != start; at = reached[at].before)
          result.taps.push_back(reached[at].car);
        std::reverse(result.taps.begin(), result.taps.end());
        result.solved = true;
        result.depth = Depth(rules);
        return result;
      }
    }
    if (taps == maxTaps) break;
    next.clear();
    for (CarSet board : layer) {
      for (size_t i = 0; i < rules.carCount(); ++i) {
        if (!(board >> i & 1) || rules.Tap(board, static_cast<int>(i)) != TapOutcome::Escapes)
          continue;
        const CarSet after = board & ~(CarSet{1} << i);
        if (reached.emplace(after, Step{board, static_cast<int>(i)}).second) next.push_back(after);
      }
    }
    layer.swap(next);
  }
  return result;
}

Solution Solve(const CarLevelModel& model) {
  return Solve(TapRules(model), model.MoveBudget());
}

std::string Describe(const CarLevelModel& model, const Solution& solution) {
  if (!solution.solved) return "unsolvable";
  std::string out;
  for (int car : solution.taps) out += (out.empty() ? "" : " ") + model.cars[car].id;
  return out;
}

}  // namespace cartools
