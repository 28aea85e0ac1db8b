// The bot playing the whole shipped catalogue headless, with simulated time (fixed 1/60 s frames
// as fast as they run): levels per wall-clock second. Each run starts a fresh game on a fresh
// store, so it plays the catalogue in order from its first level. Only real play counts: the run
// is refused unless every level was won, every tap the game took was one of the solver's (taps
// equal the levels' par), every car left, and nothing played otherwise than the solver said.
#include "bot/Bot.h"
#include "cars/CarLevelReader.h"
#include "cars/LevelReport.h"
#include "core_engine/BenchEngine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

struct CatalogueFigures {
  int levels = 0, cars = 0, par = 0;
};

// What the shipped catalogue holds, read by the level tools.
CatalogueFigures ReadFigures() {
  CatalogueFigures figures;
  const cartools::Catalogue catalogue = cartools::ReadCatalogue(VELTRANE_ASSETS_DIR);
  for (const std::string& level : catalogue.levels) {
    const cartools::ReportRow row = cartools::MeasureLevelFile(
        std::string(VELTRANE_ASSETS_DIR) + "/" + level, level, /*parRequired=*/true);
    if (row.Fails()) return {};
    ++figures.levels;
    figures.cars += row.difficulty.cars;
    figures.par += *row.storedPar;
  }
  return figures;
}

// A fresh game over a store in its own temporary folder; gone with the object.
class FreshGame {
 public:
  FreshGame() : folder_((std::filesystem::temp_directory_path() / "veltrane-bot-XXXXXX").string()) {
    if (!mkdtemp(folder_.data())) return;
    store_ = std::make_unique<engine::PreferenceStore>(std::filesystem::path(folder_));
    engine::SetPrefs(store_.get());
    engine_ = bench::MakeEngine();
    engine_->scenes().buildList().LoadFromFile("build.json");
  }
  ~FreshGame() {
    engine_.reset();
    engine::SetPrefs(nullptr);
    store_.reset();
    std::filesystem::remove_all(folder_);
  }
  engine::Engine* engine() { return engine_.get(); }

 private:
  std::string folder_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::Engine> engine_;
};

constexpr int kMaxFrames = 60 * 60 * 30;  // half an hour of game time: far beyond the catalogue

void BM_BotPlaysTheCatalogue(benchmark::State& state) {
  const CatalogueFigures figures = ReadFigures();
  if (figures.levels == 0) {
    state.SkipWithError("the shipped catalogue does not pass its report");
    return;
  }
  double levels = 0, taps = 0, carsLeft = 0, wins = 0, gameSeconds = 0, frames = 0, wall = 0;
  for (auto _ : state) {
    FreshGame game;
    if (!game.engine()) {
      state.SkipWithError("no temporary folder for the store");
      return;
    }
    engine::Engine& e = *game.engine();
    e.scenes().LoadSceneNow("ManagerScene");
    veltrane::bot::Bot bot(e, figures.levels, nullptr);
    int frame = 0;
    do {
      e.StepFrames(1, bench::kFrameSeconds);
    } while (bot.AfterFrame() && ++frame < kMaxFrames);
    const veltrane::bot::BotSummary& s = bot.summary();
    if (bot.exitCode() != 0 || s.won() != figures.levels || s.taps() != figures.par ||
        s.cleared() != figures.cars) {
      state.SkipWithError("the bot did not win every level in the solver's taps");
      return;
    }
    state.SetIterationTime(s.wallSeconds);
    wall += s.wallSeconds;
    levels += static_cast<double>(s.levels.size());
    taps += s.taps();
    carsLeft += s.cleared();
    wins += s.won();
    for (const auto& level : s.levels) gameSeconds += level.gameSeconds;
    frames += frame;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["levels_per_s"] = levels / wall;
  state.counters["taps"] = taps / runs;
  state.counters["cars_left"] = carsLeft / runs;
  state.counters["wins"] = wins / runs;
  state.counters["game_s_per_level"] = gameSeconds / levels;
  state.counters["frames_per_level"] = frames / levels;
}
BENCHMARK(BM_BotPlaysTheCatalogue)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
