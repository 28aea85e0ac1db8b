// A headless engine for frame benchmarks, with a manual clock, and a helper that runs warm-up
// frames and reports heap allocations per timed frame.
#pragma once

#include "platform/app/Engine.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace bench {

// Frames run before timing, so that lists, queues and caches have reached their steady size.
inline constexpr int kWarmUpFrames = 8;
inline constexpr double kFrameSeconds = 1.0 / 60.0;

inline std::unique_ptr<engine::Engine> MakeEngine() {
  engine::EngineOptions o;
  o.assetsRoot = VELTRANE_ASSETS_DIR;
  return std::make_unique<engine::Engine>(std::move(o));
}

// Times one frame per iteration; reports "allocs_per_frame" and, when `callsPerFrame` is not 0,
// "time_per_call" (the frame's time divided by the calls it makes).
inline void RunFrames(benchmark::State& state, engine::Engine& e, double callsPerFrame) {
  e.StepFrames(kWarmUpFrames, kFrameSeconds);
  AllocationScope allocations;
  for (auto _ : state) e.StepFrames(1, kFrameSeconds);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / frames;
  if (callsPerFrame > 0)
    state.counters["time_per_call"] = benchmark::Counter(
        callsPerFrame, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace bench
