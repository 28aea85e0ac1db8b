/*
 * Turns command-line options into a generated car level and writes it out. Add binds the options
 * to the command's fields, and once the app has parsed, Run hands them to the generator. The
 * resulting JSON goes to a level file, into a playable copy of an assets folder, or both. The
 * summary and solution go to stdout, while progress and errors go to stderr, so redirected output
 * holds just the result.
 */
#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "levels/Commands.h"

namespace levels_cli {
namespace {

namespace fs = std::filesystem;

// The stream is tested once, at the end: a failed open or write leaves it in a failed state, which
// later calls don't clear. A missing parent folder also fails here, since ofstream creates none.
bool WriteFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes what is still buffered, so a full disk shows in the test below instead of
  // going unnoticed in the destructor.
  out.close();
  if (out) return true;
  std::cerr << file.string() << ": cannot be written\n";
  return false;
}

// A copy of the assets folder whose catalogue holds only `level`, for `veltrane --assets`.
bool MakePlayableCopy(const fs::path& assets, const fs::path& folder, const std::string& level) {
  std::error_code error;
  // A missing file gives false here, but other lookup errors throw filesystem_error, which Run
  // catches.
  if (!fs::is_regular_file(assets / "data" / "LevelManager.asset")) {
    std::cerr << assets.string() << ": is not an assets folder (no data/LevelManager.asset)\n";
    return false;
  }
  fs::create_directories(folder, error);
  // overwrite_existing lets the same folder be used again: without it, a second run would stop at
  // the first file already there.
  fs::copy(assets, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
           error);
  if (error) {
    std::cerr << folder.string() << ": cannot copy " << assets.string()
              << " there: " << error.message() << "\n";
    return false;
  }
  const std::string asset = "levels/cars/generated.prefab";
  // Both writes must follow the copy, which would otherwise put the source's catalogue back over
  // this one. The level goes first, so a failed write never leaves a catalogue naming a level that
  // was not written.
  return WriteFile(folder / asset, level) &&
         WriteFile(folder / "data" / "LevelManager.asset",
                   "{ \"type\": \"LevelManager\", \"levelType\": \"Prefab\",\n"
                   "  \"levelPrefabs\": [ { \"asset\": \"" +
                       asset +
                       "\" } ],\n"
                       "  \"prefabLevelScene\": { \"scenePath\": \"scenes/LevelScene.scene\" },\n"
                       "  \"managerScene\": { \"scenePath\": \"scenes/ManagerScene.scene\" },\n"
                       "  \"scenes\": [], \"useManagerSceneLightingSettings\": false,\n"
                       "  \"isRandomAfterFinish\": false, \"loopStartIndex\": 0 }\n");
}

}  // namespace

// CLI11 keeps references to these fields, so the command must outlive the parse. An option not
// given leaves its field at its default. Out-of-range numbers are refused while parsing, before
// Run starts.
void GenerateCommand::Add(CLI::App& app) {
  app.add_option("--seed", options.seed,
                 "Seed of the level: the same options and seed always "
                 "give the same file")
      ->required();
  app.add_option("--cars", options.cars, "Number of cars; par is the same number")
      ->required()
      ->check(CLI::Range(1, cartools::kMaxGeneratedCars));
  // Neither --out nor --play is marked required because either one is enough; Run checks that at
  // least one was given.
  app.add_option("--out", out, "Level file to write");
  app.add_option("--play", play,
                 "Also make this folder a copy of --assets whose catalogue holds only the new "
                 "level, to play it with: veltrane --assets FOLDER");
  app.add_option("--assets", assets, "Assets folder copied by --play (default: assets)");
  app.add_option("--columns", options.columns,
                 "Grid columns of 0.95-unit cells (default: from the cars, 5 to 8)")
      ->check(CLI::Range(2, 12));
  app.add_option("--rows", options.rows, "Grid rows (default: from the cars, 8 to 14)")
      ->check(CLI::Range(2, 20));
  app.add_option("--walls", options.walls, "Number of one-cell walls (default: zero to two)")
      ->check(CLI::Range(0, 20));
  app.add_option("--long-cars", options.longCarsPercent,
                 "Chance in percent that a car is three cells long instead of two (default: 30)")
      ->check(CLI::Range(0, 100));
  app.add_option("--min-depth", options.minDepth,
                 "Fewest rounds of cars waiting for one another (default: min(cars, 3))")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--max-depth", options.maxDepth,
                 "Most rounds of cars waiting for one another (default: no bound; the depth aimed "
                 "at is then drawn up to max(min depth, cars / 3))")
      ->check(CLI::PositiveNumber);
  app.add_option("--min-wrong-first-taps", options.minWrongFirstTaps,
                 "Fewest cars whose first tap spends a move without freeing a car: they crash or "
                 "back up (default: 0)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--max-attempts", options.maxAttempts,
                 "Boards to build before giving up (default: 1000)")
      ->check(CLI::PositiveNumber);
  app.add_option("--name", options.name,
                 "Name of the level's root object, which the game logs when it loads the level "
                 "(default: \"Cars seed <seed>\")");
  app.add_flag("--quiet", quiet, "No progress lines on stderr");
}

// Not const, because it stores the progress callback in options. Each failure returns 1 after a
// message on stderr.
int GenerateCommand::Run() {
  if (out.empty() && play.empty()) {
    std::cerr << "--out or --play is required\n";
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  // Starting from `start` holds back the first progress line for half a second, so a quick
  // generation prints none.
  Clock::time_point shown = start;
  if (!quiet)
    options.progress = [&](const cartools::GeneratorProgress& p) {
      // Prints at most one line per 500 ms, measured from the last one printed: calls at 200, 600,
      // 900 and 1150 ms print at 600 and 1150. The callback refers to Run's local `shown`, so it
      // may be called only while Run is active.
      const Clock::time_point now = Clock::now();
      if (now - shown < std::chrono::milliseconds(500)) return;
      shown = now;
      std::cerr << "board " << p.attempt << " of " << p.maxAttempts;
      // A negative bestDepth leaves out the "closest so far" part, and the line ends after the
      // board count.
      if (p.bestDepth >= 0)
        std::cerr << "; closest so far: depth " << p.bestDepth << ", " << p.bestWrongFirstTaps
                  << " wrong first taps";
      std::cerr << "\n";
    };
  try {
    const cartools::GeneratedLevel level = cartools::GenerateCarLevel(options);
    // The level file comes first, so it stays on disk even if making the playable copy then fails.
    if (!out.empty() && !WriteFile(out, level.json)) return 1;
    if (!play.empty() && !MakePlayableCopy(assets, play, level.json)) return 1;
    const cartools::Difficulty& d = level.difficulty;
    int longCars = 0;
    // The comparison adds 1 or 0: car lengths 2, 3 and 3 give longCars = 2.
    for (const cartools::GridCar& car : level.board.cars) longCars += car.length == 3;
    // Read after the files are written, so the time covers generation and writing. Adding 0.5
    // before the cast below rounds to the nearest millisecond: 12.6 becomes 13.1 and prints as 13.
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::cout << (out.empty() ? play : out) << ": " << d.cars << " cars (" << longCars
              << " long) on " << level.board.columns << " x " << level.board.rows << " cells, "
              << level.board.walls.size() << " walls; par " << d.par << ", depth " << d.depth
              << ", " << d.wrongFirstTaps << " wrong first taps, " << d.freeFirstTaps
              << " free; budget " << d.budget << " (board " << level.attempts << ", "
              << static_cast<int>(ms + 0.5) << " ms)\n"
              << "solution: " << cartools::Describe(level.model, level.solution) << "\n";
  } catch (const std::exception& e) {
    // Reached by whatever the generator or the file system calls throw, so a failure ends in a
    // message and status 1.
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace levels_cli
