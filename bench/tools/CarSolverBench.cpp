// Solver and generator figures: the shipped car levels, and full portrait boards of 30 cars.
#include <benchmark/benchmark.h>

#include <string>

#include "cars/CarSolver.h"
#include "cars/GridBoard.h"
#include "cars/LevelGenerator.h"

namespace {

const char* const kShipped[] = {"001", "002", "003", "004"};

std::string ShippedPath(int64_t index) {
  return std::string(VELTRANE_ASSETS_DIR) + "/levels/cars/" + kShipped[index] + ".prefab";
}

// Solving a model already read: the geometry pass (TapRules) and the rounds.
void BM_SolveShippedCarLevel(benchmark::State& state) {
  const cartools::CarLevelModel model = cartools::LoadCarLevel(ShippedPath(state.range(0)));
  for (auto _ : state) {
    const cartools::Solution solution = cartools::Solve(model);
    if (!solution.solved) state.SkipWithError("a shipped level is not solved");
    benchmark::DoNotOptimize(solution.taps.data());
  }
  state.SetLabel(kShipped[state.range(0)]);
}
BENCHMARK(BM_SolveShippedCarLevel)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// What `veltrane_levels solve` does per file: read, parse, solve.
void BM_LoadAndSolveShippedCarLevel(benchmark::State& state) {
  const std::string path = ShippedPath(state.range(0));
  for (auto _ : state) {
    const cartools::Solution solution = cartools::Solve(cartools::LoadCarLevel(path));
    if (!solution.solved) state.SkipWithError("a shipped level is not solved");
    benchmark::DoNotOptimize(solution.taps.data());
  }
  state.SetLabel(kShipped[state.range(0)]);
}
BENCHMARK(BM_LoadAndSolveShippedCarLevel)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

cartools::GeneratorOptions ThirtyCars(uint64_t seed, int minDepth, int maxDepth, int minWrong) {
  cartools::GeneratorOptions options;
  options.seed = seed;
  options.cars = 30;
  options.minDepth = minDepth;
  options.maxDepth = maxDepth;
  options.minWrongFirstTaps = minWrong;
  return options;
}

const cartools::GeneratedLevel& Level30() {
  static const cartools::GeneratedLevel level =
      cartools::GenerateCarLevel(ThirtyCars(42, 10, 12, 15));
  return level;
}

// par, depth and wrong first taps of a 30-car board, from the model read from its file: the
// geometry pass over every pair of cars and every probe ray, then the rounds.
void BM_Measure30CarLevel(benchmark::State& state) {
  const cartools::CarLevelModel& model = Level30().model;
  cartools::Difficulty d;
  for (auto _ : state) {
    d = cartools::Measure(model);
    if (!d.withinBudget || d.par != 30) state.SkipWithError("the 30-car board is not solved");
    benchmark::DoNotOptimize(d.taps.data());
  }
  state.counters["depth"] = d.depth;
  state.counters["wrong"] = d.wrongFirstTaps;
}
BENCHMARK(BM_Measure30CarLevel)->Unit(benchmark::kMicrosecond);

// The rounds alone, on geometry worked out once.
void BM_Rounds30CarLevel(benchmark::State& state) {
  const cartools::TapRules rules(Level30().model);
  for (auto _ : state) {
    const cartools::Difficulty d = cartools::Measure(rules, 34);
    if (!d.withinBudget) state.SkipWithError("the 30-car board is not solved");
    benchmark::DoNotOptimize(d.taps.data());
  }
}
BENCHMARK(BM_Rounds30CarLevel)->Unit(benchmark::kMicrosecond);

// The exhaustive search against the rounds on one board of N cars three rounds deep: the search
// visits every set of cars that can still stand, which grows exponentially with N.
cartools::TapRules Shallow(int cars) {
  cartools::GeneratorOptions options;
  options.seed = 42;
  options.cars = cars;
  options.minDepth = 3;
  options.maxDepth = 3;
  return cartools::TapRules(cartools::GenerateCarLevel(options).model);
}

void BM_SolveExhaustively(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  const cartools::TapRules rules = Shallow(cars);
  int visited = 0;
  for (auto _ : state) {
    const cartools::Solution solution = cartools::SolveExhaustively(rules, cars + 4, 1 << 24);
    if (!solution.solved) state.SkipWithError("the board is not solved");
    visited = solution.statesVisited;
    benchmark::DoNotOptimize(solution.taps.data());
  }
  state.counters["states"] = visited;
}
BENCHMARK(BM_SolveExhaustively)->Arg(12)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_SolveByRounds(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  const cartools::TapRules rules = Shallow(cars);
  for (auto _ : state) {
    const cartools::Solution solution = cartools::Solve(rules, cars + 4);
    if (!solution.solved) state.SkipWithError("the board is not solved");
    benchmark::DoNotOptimize(solution.taps.data());
  }
}
BENCHMARK(BM_SolveByRounds)->Arg(12)->Arg(16)->Arg(20)->Arg(30)->Unit(benchmark::kMicrosecond);

// A new 30-car level per iteration, each from its own seed: build, refine, write, read back and
// measure.
void Generate30(benchmark::State& state, int minDepth, int maxDepth, int minWrong) {
  uint64_t seed = 0;
  int64_t attempts = 0, levels = 0;
  for (auto _ : state) {
    try {
      const cartools::GeneratedLevel level =
          cartools::GenerateCarLevel(ThirtyCars(++seed, minDepth, maxDepth, minWrong));
      if (level.difficulty.par != 30 || level.difficulty.depth < minDepth)
        state.SkipWithError("a generated board misses its targets");
      attempts += level.attempts;
      ++levels;
      benchmark::DoNotOptimize(level.json.data());
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
  state.counters["boards/level"] =
      levels ? static_cast<double>(attempts) / static_cast<double>(levels) : 0;
}

void BM_Generate30CarLevel(benchmark::State& state) {
  Generate30(state, 10, 12, 15);
}
BENCHMARK(BM_Generate30CarLevel)->Unit(benchmark::kMillisecond);

void BM_Generate30CarLevelDeep(benchmark::State& state) {
  Generate30(state, 14, 18, 12);
}
BENCHMARK(BM_Generate30CarLevelDeep)->Unit(benchmark::kMillisecond);

// The part of generating that is writing the level file and reading it back.
void BM_WriteAndRead30CarLevel(benchmark::State& state) {
  const cartools::GridBoard& board = Level30().board;
  for (auto _ : state) {
    const cartools::CarLevelModel model =
        cartools::ParseCarLevel(cartools::WriteGridBoard(board), "bench");
    if (model.cars.size() != 30) state.SkipWithError("the level lost cars");
    benchmark::DoNotOptimize(model.cars.data());
  }
}
BENCHMARK(BM_WriteAndRead30CarLevel)->Unit(benchmark::kMillisecond);

}  // namespace
