// Solver figures: reading and solving each shipped car level, and a generated 12-car board.
#include <benchmark/benchmark.h>

#include <string>

#include "cars/CarSolver.h"
#include "cars/LevelGenerator.h"

namespace {

const char* const kShipped[] = {"001", "002", "003", "004"};

std::string ShippedPath(int64_t index) {
  return std::string(VELTRANE_ASSETS_DIR) + "/levels/cars/" + kShipped[index] + ".prefab";
}

// Solving a model already read: the geometry pass (TapRules) and the search.
void BM_SolveShippedCarLevel(benchmark::State& state) {
  const cartools::CarLevelModel model = cartools::LoadCarLevel(ShippedPath(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(cartools::Solve(model).taps.data());
  state.SetLabel(kShipped[state.range(0)]);
}
BENCHMARK(BM_SolveShippedCarLevel)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// What veltrane_solve does per file: read, parse, solve.
void BM_LoadAndSolveShippedCarLevel(benchmark::State& state) {
  const std::string path = ShippedPath(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(cartools::Solve(cartools::LoadCarLevel(path)).taps.data());
  state.SetLabel(kShipped[state.range(0)]);
}
BENCHMARK(BM_LoadAndSolveShippedCarLevel)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_SolveGenerated12CarLevel(benchmark::State& state) {
  cartools::GeneratorOptions options;
  options.seed = 42;
  options.cars = 12;
  const cartools::GeneratedLevel level = cartools::GenerateCarLevel(options);
  int visited = 0;
  for (auto _ : state) {
    const cartools::Solution solution = cartools::Solve(level.model);
    visited = solution.statesVisited;
    benchmark::DoNotOptimize(solution.taps.data());
  }
  state.counters["states"] = visited;
}
BENCHMARK(BM_SolveGenerated12CarLevel)->Unit(benchmark::kMicrosecond);

void BM_Generate12CarLevel(benchmark::State& state) {
  cartools::GeneratorOptions options;
  options.cars = 12;
  uint64_t seed = 0;
  for (auto _ : state) {
    options.seed = ++seed;
    benchmark::DoNotOptimize(cartools::GenerateCarLevel(options).json.data());
  }
}
BENCHMARK(BM_Generate12CarLevel)->Unit(benchmark::kMillisecond);

}  // namespace
