// Frames of a shipped car-escape level booted through the real game: the level standing still
// (the cars have no per-frame hook), one crash cycle (a tap that drives a car into another, the
// stop, the pause, the roll back and the park at its start), and the largest board while four of
// its cars drive. Each reports heap allocations.
#include "cars/CarLevelReader.h"
#include "cars/LevelReport.h"
#include "cars/TapRules.h"
#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "core_engine/BenchEngine.h"
#include "gameplay/cars/IngameManager.h"
#include "gameplay/cars/VehicleController.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

// A shipped car level, started and settled: catalogue entry `entry` (a fresh store plays the
// catalogue in order, so the stored counter picks the entry).
class CarLevel {
 public:
  explicit CarLevel(int entry = 0) {
    store_ = std::make_unique<engine::PreferenceStore>(folder_.path());
    engine::SetPrefs(store_.get());
    store_->SetInt("Level", entry);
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
  }
  bool ready() const { return ready_; }
  engine::Engine& engine() { return *engine_; }
  VehicleController* Car(const std::string& name) {
    for (VehicleController* car : engine::FindObjectsOfType<VehicleController>())
      if (car->name() == name) return car;
    return nullptr;
  }

 private:
  testing_support::TempFolder folder_{"veltrane-cars"};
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

// A shipped level and the cars of it that the model says do `outcome` at their first tap.
struct ShippedCars {
  int entry = -1;
  size_t cars = 0;
  std::vector<std::string> names;
};

// The first level of the catalogue with a car that crashes at its first tap, or the level with the
// most cars (the first of them) and its cars that leave at their first tap.
ShippedCars FindShipped(cartools::TapOutcome outcome, bool largest) {
  ShippedCars found;
  const cartools::Catalogue catalogue = cartools::ReadCatalogue(VELTRANE_ASSETS_DIR);
  for (size_t i = 0; i < catalogue.levels.size(); ++i) {
    const cartools::CarLevelModel model =
        cartools::LoadCarLevel(std::string(VELTRANE_ASSETS_DIR) + "/" + catalogue.levels[i]);
    if (largest && model.cars.size() <= found.cars) continue;
    const cartools::TapRules rules(model);
    ShippedCars level{static_cast<int>(i), model.cars.size(), {}};
    for (size_t c = 0; c < model.cars.size(); ++c)
      if (rules.Tap(cartools::AllCars(model.cars.size()), static_cast<int>(c)) == outcome)
        level.names.push_back(model.cars[c].name);
    if (level.names.empty()) continue;
    found = level;
    if (!largest) break;
  }
  return found;
}

// A car of the first level that has one whose way out is blocked: every tap is a crash and a roll
// back.
void BM_CarCrashCycle(benchmark::State& state) {
  const ShippedCars shipped = FindShipped(cartools::TapOutcome::Crashes, false);
  if (shipped.entry < 0) {
    state.SkipWithError("no shipped level has a car that crashes at its first tap");
    return;
  }
  CarLevel level(shipped.entry);
  VehicleController* car = level.ready() ? level.Car(shipped.names[0]) : nullptr;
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

// A frame of the largest shipped board while four of its cars drive out: each tapped at its
// place on the screen through the input, and set back to where it parked before it reaches the
// end of its path (between two frames, a few times a second), so that it drives on for as
// many frames as the benchmark runs.
void BM_LargestCarLevelFrameFourCarsDriving(benchmark::State& state) {
  constexpr size_t kDriving = 4;
  constexpr double kSetBackAt = 0.8;  // of the way along its path
  const ShippedCars shipped = FindShipped(cartools::TapOutcome::Escapes, true);
  if (shipped.names.size() < kDriving) {
    state.SkipWithError("no shipped level has four cars free to leave");
    return;
  }
  CarLevel level(shipped.entry);
  std::vector<VehicleController*> cars;
  for (size_t i = 0; level.ready() && i < kDriving; ++i)
    if (VehicleController* car = level.Car(shipped.names[i])) cars.push_back(car);
  if (cars.size() != kDriving) {
    state.SkipWithError("the level did not start");
    return;
  }
  engine::Engine& e = level.engine();
  for (VehicleController* car : cars) {
    const engine::Vector3 p =
        engine::Camera::main()->WorldToScreenPoint(car->transform().position());
    e.input().QueuePointerDown({p.x, p.y});
    e.StepFrames(1, bench::kFrameSeconds);
    e.input().QueuePointerUp({p.x, p.y});
    e.StepFrames(1, bench::kFrameSeconds);
  }
  auto driving = [&] {
    for (VehicleController* car : cars)
      if (car->standing() || !car->gameObject().activeSelf()) return false;
    return true;
  };
  if (!driving()) {
    state.SkipWithError("the four cars did not drive off at their taps");
    return;
  }
  e.StepFrames(bench::kWarmUpFrames, bench::kFrameSeconds);
  bench::AllocationScope allocations;
  double frames = 0;
  for (auto _ : state) {
    e.StepFrames(1, bench::kFrameSeconds);
    ++frames;
    for (VehicleController* car : cars)
      if (car->_follower->percent() > kSetBackAt) car->_follower->SetPercent(car->startpos);
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / frames;
  state.counters["cars"] = static_cast<double>(shipped.cars);
  if (!driving()) state.SkipWithError("a car stopped or left while the frames ran");
}
BENCHMARK(BM_LargestCarLevelFrameFourCarsDriving)->Unit(benchmark::kMicrosecond);

}  // namespace
