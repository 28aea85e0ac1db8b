// Frames of a shipped car-escape level booted through the real game: the level standing still
// (the cars have no per-frame hook), and one crash cycle (a tap that drives a car into another,
// the stop, the pause, the roll back and the park at its start). Both report heap allocations.
#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "core_engine/BenchEngine.h"
#include "gameplay/cars/IngameManager.h"
#include "gameplay/cars/VehicleController.h"
#include "platform/prefs/PreferenceStore.h"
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

struct StartWatch {
  bool started = false;
  void OnStart(EventArgs*) { started = true; }
};

template <class F>
bool StepUntil(engine::Engine& e, F done, int maxFrames = 1000) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    e.StepFrames(1, bench::kFrameSeconds);
  }
  return done();
}

// The first shipped car level (the catalogue's entry for a fresh store), started and settled.
class CarLevel {
 public:
  CarLevel() : folder_((std::filesystem::temp_directory_path() / "veltrane-cars-XXXXXX").string()) {
    if (!mkdtemp(folder_.data())) return;
    store_ = std::make_unique<engine::PreferenceStore>(std::filesystem::path(folder_));
    engine::SetPrefs(store_.get());
    engine_ = bench::MakeEngine();
    engine_->scenes().buildList().LoadFromFile("build.json");
    engine_->scenes().LoadSceneNow("ManagerScene");
    MainManager* root = MainManager::Instance();
    StepUntil(*engine_, [&] { return root->booted(); });
    root->EventManager()->Register(EventTypes::LevelStart,
                                   EventHandler::Bind<&StartWatch::OnStart>(&watch_), false);
    ready_ = StepUntil(*engine_, [&] {
      return watch_.started && !engine_->scenes().GetSceneByName("LevelLoaderScene");
    });
  }
  ~CarLevel() {
    engine_.reset();
    engine::SetPrefs(nullptr);
    store_.reset();
    std::filesystem::remove_all(folder_);
  }
  bool ready() const { return ready_; }
  engine::Engine& engine() { return *engine_; }
  VehicleController* Car(const std::string& name) {
    for (VehicleController* car : engine::FindObjectsOfType<VehicleController>())
      if (car->name() == name) return car;
    return nullptr;
  }

 private:
  std::string folder_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::Engine> engine_;
  StartWatch watch_;
  bool ready_ = false;
};

void BM_CarLevelFrameStanding(benchmark::State& state) {
  CarLevel level;
  if (!level.ready()) {
    state.SkipWithError("the level did not start");
    return;
  }
  VehicleController* car = level.Car("Car 1");
  const engine::Vector3 parked = car ? car->transform().position() : engine::Vector3(0.f);
  bench::RunFrames(state, level.engine(), 0);
  // The work: a level in play, frames running, its cars standing where they parked.
  if (!car || !car->standing() || car->transform().position() != parked)
    state.SkipWithError("the level's cars did not stand");
}
BENCHMARK(BM_CarLevelFrameStanding)->Unit(benchmark::kMicrosecond);

// Car 1 of the first level has car 2 in its lane: every tap is a crash and a roll back.
void BM_CarCrashCycle(benchmark::State& state) {
  CarLevel level;
  VehicleController* car = level.ready() ? level.Car("Car 1") : nullptr;
  if (!car) {
    state.SkipWithError("the level did not start");
    return;
  }
  engine::Engine& e = level.engine();
  auto* moves = IngameManager::Instance();
  double frames = 0;
  bench::AllocationScope allocations;
  for (auto _ : state) {
    moves->NumberOfMove = 10;  // the budget never runs out
    car->OnPointerPress();
    e.StepFrames(1, bench::kFrameSeconds);
    int n = 1;
    for (; n < 600 && !car->standing(); ++n) e.StepFrames(1, bench::kFrameSeconds);  // crash
    for (; n < 600 && car->standing(); ++n) e.StepFrames(1, bench::kFrameSeconds);   // pause
    for (; n < 600 && !car->standing(); ++n) e.StepFrames(1, bench::kFrameSeconds);  // back
    frames += n;
    if (n >= 600) {
      state.SkipWithError("the car did not crash, pause and roll back");
      return;
    }
  }
  const double cycles = static_cast<double>(state.iterations());
  state.counters["frames_per_cycle"] = frames / cycles;
  state.counters["allocs_per_cycle"] = static_cast<double>(allocations.Count()) / cycles;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / frames;
}
BENCHMARK(BM_CarCrashCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
