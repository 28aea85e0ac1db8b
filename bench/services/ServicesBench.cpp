// The services' per-use paths on the shipped manager scene: a pool hand-out and its return by
// deactivation, and a one-shot sound by id. Neither service allocates once booted; the hand-out's
// figure includes the engine's activation and deactivation of the object.
#include "core/MainManager.h"
#include "platform/app/Engine.h"
#include "platform/prefs/Prefs.h"
#include "services/AudioManager.h"
#include "services/PoolingManager.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using Veltrane::Managers::MainManager;

// Boots the shipped manager scene over a temporary store and runs `body` on the booted root.
void WithBootedGame(benchmark::State& state, const std::function<void(MainManager&)>& body) {
  std::string folder = (std::filesystem::temp_directory_path() / "veltrane-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    engine::PreferenceStore store{std::filesystem::path(folder)};
    engine::SetPrefs(&store);
    engine::EngineOptions options;
    options.assetsRoot = VELTRANE_ASSETS_DIR;
    engine::Engine e(std::move(options));
    e.scenes().buildList().LoadFromFile("build.json");
    e.scenes().LoadSceneNow("ManagerScene");
    MainManager* root = MainManager::Instance();
    for (int i = 0; i < 100 && !root->booted(); ++i) e.StepFrames(1, 1.0 / 60.0);
    body(*root);
    engine::SetPrefs(nullptr);
  }
  std::filesystem::remove_all(folder);
}

void BM_PoolHandOutAndReturn(benchmark::State& state) {
  WithBootedGame(state, [&](MainManager& root) {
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
  WithBootedGame(state, [&](MainManager& root) {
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
