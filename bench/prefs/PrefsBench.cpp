// Preference store costs: a durable write (mean, p99, worst) and a read from memory.
#include "platform/prefs/PreferenceStore.h"

#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// The same-thread store folds its log in this often, as scene loads would.
constexpr int kWritesPerCheckpoint = 1000;
// Latency samples kept per run; enough for a p99 without growing during the timed loop.
constexpr size_t kMaxSamples = 1 << 20;

void Latencies(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  auto p99 = micros.begin() + static_cast<long>(micros.size() * 99 / 100);
  std::nth_element(micros.begin(), p99, micros.end());
  state.counters["p99_us"] = *p99;
  state.counters["max_us"] = *std::max_element(micros.begin(), micros.end());
}

// SetInt with a new value each time: one committed transaction per call.
void BM_PrefsSetInt(benchmark::State& state) {
  const bool background = state.range(0) != 0;
  testing_support::TempFolder dir;
  PreferenceStore store(dir.path(), {.backgroundCheckpoints = background});
  std::vector<double> micros;
  micros.reserve(std::min<size_t>(state.max_iterations, kMaxSamples));
  int value = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    store.SetInt("coins", ++value);
    std::chrono::duration<double, std::micro> took = Clock::now() - start;
    if (micros.size() < micros.capacity()) micros.push_back(took.count());
    if (!background && value % kWritesPerCheckpoint == 0) {
      state.PauseTiming();
      store.Checkpoint();
      state.ResumeTiming();
    }
  }
  Latencies(state, micros);
  state.SetLabel(background ? "background checkpoints" : "checkpoint every 1000 writes");
}
BENCHMARK(BM_PrefsSetInt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The pause a same-thread Checkpoint() adds to a scene load after 1000 writes.
void BM_PrefsCheckpoint(benchmark::State& state) {
  testing_support::TempFolder dir;
  PreferenceStore store(dir.path());
  int value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kWritesPerCheckpoint; ++i) store.SetInt("coins", ++value);
    state.ResumeTiming();
    store.Checkpoint();
  }
}
BENCHMARK(BM_PrefsCheckpoint)->Unit(benchmark::kMicrosecond);

// GetInt of a present key among a few hundred entries.
void BM_PrefsGetInt(benchmark::State& state) {
  testing_support::TempFolder dir;
  PreferenceStore store(dir.path());
  for (int i = 0; i < 300; ++i) store.SetInt("level." + std::to_string(i), i);
  store.SetInt("coins", 1234);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("coins"));
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
}  // namespace engine
