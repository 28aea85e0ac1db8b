// Hex tool figures per board: the solver with the fairness checks (taps home, joins at home,
// symmetric tiles, the search for another joined rotation), the same from the level file's text
// (in kit form: expanded from the hex kit, then read), and the generator, on boards of 7, 40 and
// 64 tiles.
#include <benchmark/benchmark.h>

#include <string>

#include "hex/BoardChecks.h"
#include "hex/HexGenerator.h"
#include "hex/HexLevelReader.h"
#include "hex/HexSolver.h"

namespace {

hextools::GeneratedHexLevel Board(int tiles) {
  hextools::HexGeneratorOptions options;
  options.seed = 42;
  options.tiles = tiles;
  return hextools::GenerateHexLevel(options);
}

// Everything veltrane_hex report asks of a board already read. A board the checks do not pass,
// or a plan that misses the par it was shuffled to, means the work did not happen.
bool SolveAndCheck(const hextools::HexBoard& board, int par, long& nodes) {
  const hextools::TapPlan plan = hextools::TapsHome(board);
  const bool joined = hextools::HomeFaults(board).empty();
  const bool asymmetric = hextools::SymmetricTiles(board).empty();
  const hextools::OtherJoinedState other = hextools::FindOtherJoinedState(board);
  nodes = other.nodes;
  return plan.total == par && joined && asymmetric &&
         other.verdict == hextools::OtherJoinedState::Verdict::Unique;
}

void BM_SolveHexBoard(benchmark::State& state) {
  const int tiles = static_cast<int>(state.range(0));
  const hextools::GeneratedHexLevel level = Board(tiles);
  long nodes = 0;
  for (auto _ : state) {
    if (!SolveAndCheck(level.board, 3 * tiles, nodes)) {
      state.SkipWithError("the generated board did not pass the solver and the checks");
      return;
    }
  }
  state.counters["search nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SolveHexBoard)->Arg(7)->Arg(40)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_ReadAndSolveHexBoard(benchmark::State& state) {
  const int tiles = static_cast<int>(state.range(0));
  const hextools::GeneratedHexLevel level = Board(tiles);
  long nodes = 0;
  for (auto _ : state) {
    const hextools::HexBoard board = hextools::ParseHexLevel(level.json, "bench");
    if (!SolveAndCheck(board, 3 * tiles, nodes)) {
      state.SkipWithError("the board read back did not pass the solver and the checks");
      return;
    }
  }
  state.counters["bytes"] = static_cast<double>(level.json.size());
}
BENCHMARK(BM_ReadAndSolveHexBoard)->Arg(7)->Arg(40)->Arg(64)->Unit(benchmark::kMicrosecond);

// A fresh seed per board: shape, roads, kerbs, trucks, the uniqueness search, the writer and the
// read-back the generator checks itself with.
void BM_GenerateHexBoard(benchmark::State& state) {
  hextools::HexGeneratorOptions options;
  options.tiles = static_cast<int>(state.range(0));
  uint64_t seed = 0;
  int64_t attempts = 0;
  for (auto _ : state) {
    options.seed = ++seed;
    const hextools::GeneratedHexLevel level = hextools::GenerateHexLevel(options);
    if (level.board.size() != static_cast<size_t>(options.tiles)) {
      state.SkipWithError("the generator returned a board of the wrong size");
      return;
    }
    attempts += level.attempts;
    benchmark::DoNotOptimize(level.json.data());
  }
  state.counters["attempts/board"] =
      static_cast<double>(attempts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GenerateHexBoard)->Arg(7)->Arg(40)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
