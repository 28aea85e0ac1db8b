// One level change through the real loop, from the finish to the next level's start: the loader
// scene's load, the catalogue's read of the store, the template scene's load, the template copy,
// LevelLoaded with the ordered initialisation, and LevelStart. The loader's one-second stay and
// the success that advances the counter run outside the timed part.
#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "core/events/EventRunner.h"
#include "platform/app/Engine.h"
#include "support/BootedGame.h"

#include <benchmark/benchmark.h>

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
  bench::WithBootedGame(state, [&](engine::Engine& e, MainManager& root) {
    StartWatch watch;
    root.EventManager()->Register(EventTypes::LevelStart,
                                  EventHandler::Bind<&StartWatch::OnStart>(&watch), false);
    root.EventManager()->Register(EventTypes::LoadSceneFinish,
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
      if (!watch.started) {
        state.SkipWithError("the next level did not start");
        return;
      }
      state.PauseTiming();
      settle();
      EventRunner::LevelSuccess();
      state.ResumeTiming();
    }
  });
}
BENCHMARK(BM_LevelCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
