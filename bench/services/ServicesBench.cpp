// The services' per-use paths on the shipped manager scene: a pool hand-out and its return by
// deactivation, and a one-shot sound by id. Neither service allocates once booted; the hand-out's
// figure includes the engine's activation and deactivation of the object. Both check their work.
#include "core/MainManager.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "services/AudioManager.h"
#include "services/PoolingManager.h"
#include "support/AllocationCounter.h"
#include "support/BootedGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using Veltrane::Managers::MainManager;

using bench::WithBootedGame;

void BM_PoolHandOutAndReturn(benchmark::State& state) {
  WithBootedGame(state, [&](engine::Engine&, MainManager& root) {
    auto& pools = *root.PoolingManager();
    const engine::Vector3 at(1, 2, 3);
    bench::AllocationScope allocations;
    bool handedOut = true;
    for (auto _ : state) {
      engine::GameObject* copy = pools.GetGameObjectById(PoolID::CurrencyText, at);
      handedOut &= copy->activeSelf();
      copy->SetActive(false);  // back to its queue
      benchmark::DoNotOptimize(copy);
    }
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocations.Count()),
                                                     benchmark::Counter::kAvgIterations);
    if (!handedOut) state.SkipWithError("a hand-out was not active");
  });
}
BENCHMARK(BM_PoolHandOutAndReturn);

// Plays are timed in batches: a pause and resume of the benchmark's timer around each play would
// cost most of what it measures. The batch's voices are stopped outside the timed part, so the
// voice list never fills.
void BM_PlayAudioById(benchmark::State& state) {
  constexpr int kBatch = 32;
  WithBootedGame(state, [&](engine::Engine&, MainManager& root) {
    auto& audio = *root.AudioManager();
    engine::AudioSource& source = *audio.soundDict.at(AudioID::Put)->Source();
    uint64_t allocations = 0;
    bool allPlayed = true;
    for (auto _ : state) {
      const bench::AllocationScope scope;
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < kBatch; ++i) audio.PlayAudio(AudioID::Put);
      const auto end = std::chrono::steady_clock::now();
      allocations += scope.Count();
      allPlayed &= source.voiceCount() == kBatch;
      source.Stop();
      state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["allocs/op"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBatch);
    state.counters["time_per_play"] = benchmark::Counter(
        kBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (!allPlayed) state.SkipWithError("a play did not start its voice");
  });
}
BENCHMARK(BM_PlayAudioById)->UseManualTime();

}  // namespace
