// The largest car board (30 cars on 8 x 14 cells, as the generator makes for the hardest levels)
// in the real game at 540x960 on this machine's software rasteriser, off screen, with every effect
// of the car kit running: the crash cars drive, crash (sparks, recoil, camera shake) and roll back
// over and over with their exhaust smoke, and the win's confetti and coins burst again and again.
// Reports frames per second, the 99th-percentile frame time, heap allocations per frame on the
// game thread (the game's and engine's own; those the GL driver makes inside our GL calls are
// counted apart, as the driver's: llvmpipe allocates in every draw call and buffer upload), and
// what each frame drew; it refuses to report when the board did not draw or the effects did not
// run.
#include "cars/LevelGenerator.h"
#include "cars/TapRules.h"
#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "effects/WinCelebration.h"
#include "gameplay/cars/IngameManager.h"
#include "gameplay/cars/VehicleController.h"
#include "platform/app/Engine.h"
#include "platform/app/window/GameWindow.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/gl/RenderBackend.h"
#include "platform/render/gl/RenderSystem.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventArgs;
using Veltrane::Managers::Events::EventHandler;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 120;
// How often the effects are started again: a crash cycle lasts about 50 frames, the celebration
// about 170.
constexpr int kTapEveryFrames = 50;
constexpr int kCelebrateEveryFrames = 90;
constexpr int kMostCrashCars = 4;
constexpr size_t kLeastDraws = 30 * 6;  // six materials a car, before anything else

struct StartWatch {
  bool started = false;
  void OnStart(EventArgs*) { started = true; }
};

// The copied assets with the generated board as the whole catalogue, a store, the game booted
// into the level, and a hidden window drawing it.
class CarBoard {
 public:
  explicit CarBoard(std::string& error)
      : folder_((std::filesystem::temp_directory_path() / "veltrane-board-XXXXXX").string()) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!mkdtemp(folder_.data())) {
      error = "no temporary folder";
      return;
    }
    const std::filesystem::path root(folder_);
    std::filesystem::copy(VELTRANE_ASSETS_DIR, root / "assets",
                          std::filesystem::copy_options::recursive);
    cartools::GeneratorOptions options;
    options.seed = 1041;
    options.cars = 30;
    options.minDepth = 12;
    options.maxDepth = 14;
    options.minWrongFirstTaps = 14;
    level_ = cartools::GenerateCarLevel(options);
    std::ofstream(root / "assets/levels/cars/bench.prefab") << level_.json;
    std::ofstream(root / "assets/data/LevelManager.asset")
        << R"({ "type": "LevelManager", "levelType": "Prefab",
                "levelPrefabs": [ { "asset": "levels/cars/bench.prefab" } ],
                "prefabLevelScene": { "scenePath": "scenes/LevelScene.scene" },
                "scenes": [], "useManagerSceneLightingSettings": false,
                "isRandomAfterFinish": false, "loopStartIndex": 0 })";
    std::filesystem::create_directories(root / "data");
    store_ = std::make_unique<engine::PreferenceStore>(root / "data");
    engine::SetPrefs(store_.get());
    engine::EngineOptions o;
    o.assetsRoot = root / "assets";
    engine_ = std::make_unique<engine::Engine>(std::move(o));
    engine::WindowOptions wo;
    wo.hidden = true;
    window_ = engine::GameWindow::Open(*engine_, wo, error);
    if (!window_) return;
    bench::NoteDriverModules();  // this context's driver, to count its allocations apart
    engine_->scenes().buildList().LoadFromFile("build.json");
    engine_->scenes().LoadSceneNow("ManagerScene");
    MainManager* game = MainManager::Instance();
    for (int i = 0; i < 1000 && !game->booted(); ++i) Frame();
    game->EventManager()->Register(EventTypes::LevelStart,
                                   EventHandler::Bind<&StartWatch::OnStart>(&watch_), false);
    for (int i = 0; i < 1000 && !Started(); ++i) Frame();
    if (!Started()) error = "the level did not start";
  }
  ~CarBoard() {
    window_.reset();
    engine_.reset();
    engine::SetPrefs(nullptr);
    store_.reset();
    std::filesystem::remove_all(folder_);
  }

  bool Started() const {
    return watch_.started && !engine_->scenes().GetSceneByName("LevelLoaderScene");
  }
  void Frame() {
    window_->PollEvents();
    engine_->StepFrames(1, kFrameSeconds);
    window_->Present();
    window_->backend().Finish();  // count the GPU's work in the frame, as a vsync-less loop sees it
  }
  engine::Engine& engine() { return *engine_; }
  engine::GameWindow& window() { return *window_; }

  // The cars whose tap ends in a crash and a roll back (so they never leave), by the solver.
  std::vector<VehicleController*> CrashCars() const {
    const cartools::TapRules rules(level_.model);
    std::vector<VehicleController*> out;
    const auto cars = engine::FindObjectsOfType<VehicleController>();
    for (size_t i = 0; i < level_.model.cars.size() && out.size() < kMostCrashCars; ++i) {
      if (rules.Tap(cartools::AllCars(level_.model.cars.size()), static_cast<int>(i)) !=
          cartools::TapOutcome::Crashes)
        continue;
      for (VehicleController* car : cars)
        if (car->name() == level_.model.cars[i].name) out.push_back(car);
    }
    return out;
  }

 private:
  std::string folder_;
  cartools::GeneratedLevel level_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::GameWindow> window_;
  StartWatch watch_;
};

void BM_CarBoardFrameWithEffects(benchmark::State& state) {
  std::string error;
  CarBoard board(error);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::vector<VehicleController*> crashers = board.CrashCars();
  WinCelebration* party = engine::FindObjectOfType<WinCelebration>();
  IngameManager* moves = IngameManager::Instance();
  if (crashers.empty() || !party || !moves) {
    state.SkipWithError("the board has no crash car or no celebration");
    return;
  }
  const auto& queue = board.engine().Get<engine::RenderSystem>().queue();
  int frame = 0;
  auto step = [&] {
    if (frame % kTapEveryFrames == 0) {
      moves->NumberOfMove = 99;  // the budget never runs out
      for (VehicleController* car : crashers) car->OnPointerPress();
    }
    if (frame % kCelebrateEveryFrames == 0) party->Celebrate();
    ++frame;
    board.Frame();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) step();

  std::vector<double> ms;
  ms.reserve(100000);
  size_t fewestDraws = SIZE_MAX, particles = 0, mostParticles = 0;
  bench::AllocationScope allocations;
  for (auto _ : state) {
    const auto start = Clock::now();
    step();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    fewestDraws = std::min(fewestDraws, queue.opaque().size() + queue.transparent().size());
    const size_t now = queue.billboards().size() + queue.overlayBillboards().size();
    particles += now;
    mostParticles = std::max(mostParticles, now);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.Count() - allocations.DriverCount()) / frames;
  state.counters["driver_allocs_per_frame"] =
      static_cast<double>(allocations.DriverCount()) / frames;
  if (fewestDraws < kLeastDraws) {
    state.SkipWithError("a frame drew less than the board's cars");
    return;
  }
  if (mostParticles == 0) {
    state.SkipWithError("no effect drew a particle");
    return;
  }
  std::sort(ms.begin(), ms.end());
  double total = 0;
  for (double m : ms) total += m;
  state.counters["fps"] = total > 0 ? 1000.0 * frames / total : 0;
  state.counters["p99_ms"] =
      ms.empty() ? 0 : ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99))];
  state.counters["draws_min"] = static_cast<double>(fewestDraws);
  state.counters["particles_avg"] = static_cast<double>(particles) / frames;
  state.counters["particles_max"] = static_cast<double>(mostParticles);
  state.counters["crash_cars"] = static_cast<double>(crashers.size());
  state.counters["width"] = board.window().drawableWidth();
  state.counters["height"] = board.window().drawableHeight();
}
BENCHMARK(BM_CarBoardFrameWithEffects)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

}  // namespace
