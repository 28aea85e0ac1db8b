// The services' per-use paths on the shipped manager scene: a pool hand-out and its return by
// deactivation, and a one-shot sound by id. Neither service allocates once booted; the hand-out's
// figure includes the engine's activation and deactivation of the object.
#include "core/MainManager.h"
#include "platform/app/Engine.h"
#include "services/AudioManager.h"
#include "services/PoolingManager.h"
#include "support/AllocationCounter.h"
#include "support/BootedGame.h"

#include <benchmark/benchmark.h>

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
    for (auto _ : state) {
      engine::GameObject* copy = pools.GetGameObjectById(PoolID::CurrencyText, at);
      copy->SetActive(false);  // back to its queue
      benchmark::DoNotOptimize(copy);
    }
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocations.Count()),
                                                     benchmark::Counter::kAvgIterations);
  });
}
BENCHMARK(BM_PoolHandOutAndReturn);

void BM_PlayAudioById(benchmark::State& state) {
  WithBootedGame(state, [&](engine::Engine&, MainManager& root) {
    auto& audio = *root.AudioManager();
    bench::AllocationScope allocations;
    for (auto _ : state) {
      audio.PlayAudio(AudioID::Put);
      state.PauseTiming();
      audio.soundDict.at(AudioID::Put)->Source()->Stop();  // keep the voice list from filling
      state.ResumeTiming();
    }
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocations.Count()),
                                                     benchmark::Counter::kAvgIterations);
  });
}
BENCHMARK(BM_PlayAudioById);

}  // namespace
