// The bot playing the whole shipped catalogue headless, with simulated time (fixed 1/60 s frames
// as fast as they run): levels per wall-clock second. Each run starts a fresh game on a fresh
// store, so it plays the catalogue in order from its first level, car and hex boards alike. Only
// real play counts: the run is refused unless every level was won, every tap the game took was
// one of the solver's (each level's taps equal its par: the stored par of a car level, the
// solver's taps from the live shuffle of a hex board), every car left and every tile came home,
// and nothing played otherwise than the solver said.
#include "bot/Bot.h"
#include "cars/CarLevelReader.h"
#include "cars/LevelReport.h"
#include "core_engine/BenchEngine.h"
#include "hex/HexLevelReader.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

struct CatalogueFigures {
  int levels = 0, hexLevels = 0;
  int pieces = 0;  // cars and tiles
  int carPar = 0;
};

// What the shipped catalogue holds, read by the level tools; nothing when a level fails its check.
CatalogueFigures ReadFigures() {
  CatalogueFigures figures;
  const std::string assets = VELTRANE_ASSETS_DIR;
  const cartools::Catalogue catalogue = cartools::ReadCatalogue(assets);
  for (const std::string& level : catalogue.levels) {
    const cartools::ReportRow row =
        cartools::MeasureLevelFile(assets + "/" + level, level, /*parRequired=*/true);
    if (row.Fails()) return {};
    ++figures.levels;
    figures.pieces += row.difficulty.cars;
    figures.carPar += *row.storedPar;
  }
  for (const std::string& level : catalogue.hexLevels) {
    try {
      figures.pieces += static_cast<int>(hextools::LoadHexLevel(assets + "/" + level).size());
    } catch (const hextools::HexLevelError&) {
      return {};
    }
    ++figures.levels;
    ++figures.hexLevels;
  }
  return figures;
}

// Every level won in its par, and the car levels' par the one they store.
bool WonInTheSolversTaps(const veltrane::bot::BotSummary& s, const CatalogueFigures& figures) {
  int carPar = 0, hexLevels = 0;
  for (const veltrane::bot::LevelRecord& level : s.levels) {
    if (!level.won || level.taps != level.par || level.par <= 0 || !level.faults.empty())
      return false;
    const bool hex = level.name.rfind("Hex ", 0) == 0;
    hexLevels += hex;
    if (!hex) carPar += level.par;
  }
  return s.won() == figures.levels && hexLevels == figures.hexLevels && carPar == figures.carPar &&
         s.cleared() == figures.pieces;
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

constexpr int kMaxFrames = 60 * 60 * 60 * 3;  // three hours of game time: far beyond the catalogue

void BM_BotPlaysTheCatalogue(benchmark::State& state) {
  const CatalogueFigures figures = ReadFigures();
  if (figures.levels == 0) {
    state.SkipWithError("the shipped catalogue does not pass its report");
    return;
  }
  double levels = 0, taps = 0, cleared = 0, wins = 0, gameSeconds = 0, frames = 0, wall = 0;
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
    if (bot.exitCode() != 0 || !WonInTheSolversTaps(s, figures)) {
      state.SkipWithError("the bot did not win every level in the solver's taps");
      return;
    }
    state.SetIterationTime(s.wallSeconds);
    wall += s.wallSeconds;
    levels += static_cast<double>(s.levels.size());
    taps += s.taps();
    cleared += s.cleared();
    wins += s.won();
    for (const auto& level : s.levels) gameSeconds += level.gameSeconds;
    frames += frame;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["levels_per_s"] = levels / wall;
  state.counters["levels"] = levels / runs;
  state.counters["hex_levels"] = figures.hexLevels;
  state.counters["taps"] = taps / runs;
  state.counters["cars_and_tiles"] = cleared / runs;
  state.counters["wins"] = wins / runs;
  state.counters["game_s_per_level"] = gameSeconds / levels;
  state.counters["frames_per_level"] = frames / levels;
}
BENCHMARK(BM_BotPlaysTheCatalogue)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
