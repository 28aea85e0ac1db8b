// One level change through the real loop, from the finish to the next level's start: the loader
// scene's load, the catalogue's read of the store, the template scene's load, the template copy,
// LevelLoaded with the ordered initialisation, and LevelStart. The loader's one-second stay and
// the success that advances the counter run outside the timed part.
#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "core/events/EventRunner.h"
#include "platform/app/Engine.h"
#include "platform/prefs/Prefs.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventArgs;
using Veltrane::Managers::Events::EventHandler;
using Veltrane::Managers::Events::EventRunner;

constexpr double kFrame = 1.0 / 60.0;

struct StartWatch {
  bool started = false;
  bool loaderLeft = false;
  void OnStart(EventArgs*) { started = true; }
  void OnLoaderLeft(EventArgs*) { loaderLeft = true; }
};

template <class F>
void StepUntil(engine::Engine& e, F done) {
  for (int i = 0; i < 1000 && !done(); ++i) e.StepFrames(1, kFrame);
}

void BM_LevelCycle(benchmark::State& state) {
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
    StepUntil(e, [&] { return root->booted(); });
    StartWatch watch;
    root->EventManager()->Register(EventTypes::LevelStart,
                                   EventHandler::Bind<&StartWatch::OnStart>(&watch), false);
    root->EventManager()->Register(EventTypes::LoadSceneFinish,
                                   EventHandler::Bind<&StartWatch::OnLoaderLeft>(&watch), false);
    auto settle = [&] {
      StepUntil(e, [&] {
        return watch.started && watch.loaderLeft && !e.scenes().GetSceneByName("LevelLoaderScene");
      });
    };
    settle();
    for (auto _ : state) {
      watch = {};
      EventRunner::LevelFinish();
      StepUntil(e, [&] { return watch.started; });
      state.PauseTiming();
      settle();
      EventRunner::LevelSuccess();
      state.ResumeTiming();
    }
    engine::SetPrefs(nullptr);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LevelCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
