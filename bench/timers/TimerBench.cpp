// Timer costs: 10 000 per-frame subscriptions, and one-shot timers subscribed and fired every frame
// (time per timer, allocations per frame).
#include "platform/app/Engine.h"
#include "platform/timers/Timers.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 10;

std::unique_ptr<Engine> HeadlessEngine() {
  EngineOptions options;
  options.assetsRoot = VELTRANE_ASSETS_DIR;
  return std::make_unique<Engine>(std::move(options));
}

void Report(benchmark::State& state, uint64_t allocations, int perFrame) {
  state.counters["time_per_timer"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * perFrame,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_TimerEveryFrame(benchmark::State& state) {
  constexpr int kTimers = 10000;
  auto engine = HeadlessEngine();
  std::vector<int> counts(kTimers, 0);
  for (int i = 0; i < kTimers; ++i) {
    int* c = &counts[i];
    timers::EveryFrame([c] { ++*c; });
  }
  engine->StepFrames(kWarmUpFrames, kFrame);
  bench::AllocationScope allocations;
  for (auto _ : state) {
    engine->StepFrames(1, kFrame);
    benchmark::DoNotOptimize(counts.data());
  }
  Report(state, allocations.Count(), kTimers);
  if (counts.back() < state.iterations()) state.SkipWithError("a timer missed frames");
}
BENCHMARK(BM_TimerEveryFrame)->Unit(benchmark::kMicrosecond);

// 100 one-shot timers of 0.1 s subscribed each frame; as many fire and are recycled.
void BM_TimerOneShotChurn(benchmark::State& state) {
  constexpr int kPerFrame = 100;
  auto engine = HeadlessEngine();
  int fired = 0;
  auto subscribe = [&] {
    for (int i = 0; i < kPerFrame; ++i) timers::After(0.1f, [&fired] { ++fired; });
  };
  for (int f = 0; f < kWarmUpFrames; ++f) {
    subscribe();
    engine->StepFrames(1, kFrame);
  }
  bench::AllocationScope allocations;
  for (auto _ : state) {
    subscribe();
    engine->StepFrames(1, kFrame);
  }
  Report(state, allocations.Count(), kPerFrame);
  // Each frame's batch fires six frames later: all but the last few have fired.
  if (fired < (state.iterations() + kWarmUpFrames - 7) * kPerFrame)
    state.SkipWithError("the one-shot timers did not all fire");
}
BENCHMARK(BM_TimerOneShotChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
