// veltrane_hex solve|generate|report|catalogue: the hex board tools.
//   solve FILE...     the taps that bring every tile of each board home, and what does not join
//   generate ...      writes a new fair board (see --help)
//   report FILE...    a table of each board's size, par, kinds and fairness
//   catalogue         weaves the hex list into the shipped catalogue of car levels
// Exit status: 0 when every board is fair (or the file was written), 1 when a board is not,
// 2 when a file cannot be read or written.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <set>
#include <sstream>

#include "hex/BoardChecks.h"
#include "hex/Catalogue.h"
#include "hex/HexGenerator.h"
#include "hex/HexLevelReader.h"
#include "hex/HexSolver.h"

namespace {

using namespace hextools;

// A file that cannot be read as a hex board is reported and skipped, so the remaining files are
// still solved. The status keeps the worst result over all of them.
int Solve(const std::vector<std::string>& files) {
  int status = 0;
  for (const std::string& file : files) {
    try {
      const HexBoard board = LoadHexLevel(file);
      const TapPlan plan = TapsHome(board);
      // The taps count from the rotations stored in the file, while the faults listed below belong
      // to the home rotations, so a board that is already home can still show faults.
      std::cout << file << ": " << Describe(board, plan) << " (" << plan.total << " taps)\n";
      for (const std::string& fault : HomeFaults(board)) {
        std::cout << "  at home " << fault << "\n";
        // max keeps the 2 that an earlier unreadable file may have left.
        status = std::max(status, 1);
      }
    } catch (const HexLevelError& e) {
      std::cerr << e.what() << "\n";
      status = 2;
    }
  }
  return status;
}

// One line of the report table. Report fills the rows first and prints them afterwards, because
// the width of the first column depends on all of them.
struct Row {
  // Has to stay the first member, since Report sets it by position with Row row{file}.
  std::string file;
  size_t tiles = 0, trucks = 0, symmetric = 0, faults = 0;
  int par = 0;
  // A set, so a kind shown by several tiles counts once and the kinds print in alphabetical order.
  std::set<std::string> kinds;
  bool kerbs = false;
  std::string unique, byRoads;
};

// The word answers whether home is the only joined state, so finding another one gives "no". A
// search that ended with neither answer gives "undecided".
std::string Verdict(const OtherJoinedState& other) {
  switch (other.verdict) {
    case OtherJoinedState::Verdict::Unique:
      return "yes";
    case OtherJoinedState::Verdict::Found:
      return "no";
    default:
      return "undecided";
  }
}

int Report(const std::vector<std::string>& files) {
  int status = 0;
  std::vector<Row> rows;
  for (const std::string& file : files) {
    try {
      const HexBoard board = LoadHexLevel(file);
      Row row{file};
      row.tiles = board.size();
      for (const BoardTile& tile : board.tiles()) {
        row.trucks += tile.truck.has_value();
        // Kind leaves kerbs out, so they are tracked in their own flag and do not raise the number
        // of kinds.
        row.kinds.insert(tile.pattern.Kind());
        row.kerbs = row.kerbs || tile.pattern.HasKerb();
      }
      row.par = TapsHome(board).total;
      row.symmetric = SymmetricTiles(board).size();
      row.faults = HomeFaults(board).size();
      row.unique = Verdict(FindOtherJoinedState(board));
      // The same search with the kerbs set aside. Its result is shown in the table but has no part
      // in the status below.
      row.byRoads = Verdict(FindOtherJoinedState(board, JoinRule::RoadsAlone));
      // Only a plain "yes" passes: an "undecided" search counts against the board just as a "no"
      // does.
      if (row.symmetric || row.faults || row.unique != "yes") status = std::max(status, 1);
      // Reached only when reading and all checks went through, so a file that failed to load has a
      // message on the error stream and no row.
      rows.push_back(row);
    } catch (const HexLevelError& e) {
      std::cerr << e.what() << "\n";
      status = 2;
    }
  }
  // Starts at the length of the heading "file", so the column fits even when there are no rows.
  size_t width = 4;
  for (const Row& row : rows) width = std::max(width, row.file.size());
  // setw holds for the next item only and has to be repeated for each column, while left and right
  // stay in force until changed. The widths here and in the row loop below must match, or the
  // headings drift from their values.
  std::cout << std::left << std::setw(static_cast<int>(width)) << "file" << std::right
            << std::setw(7) << "tiles" << std::setw(8) << "trucks" << std::setw(6) << "par"
            << std::setw(11) << "symmetric" << std::setw(9) << "unjoined" << std::setw(8)
            << "unique" << std::setw(10) << "by roads"
            << "  kinds\n";
  for (const Row& row : rows) {
    // A board with three kinds and a kerb reads "3: curve fan straight +kerbs". This column comes
    // last because its length varies and it is not padded.
    std::string kinds = std::to_string(row.kinds.size()) + ":";
    for (const std::string& kind : row.kinds) kinds += " " + kind;
    if (row.kerbs) kinds += " +kerbs";
    std::cout << std::left << std::setw(static_cast<int>(width)) << row.file << std::right
              << std::setw(7) << row.tiles << std::setw(8) << row.trucks << std::setw(6) << row.par
              << std::setw(11) << row.symmetric << std::setw(9) << row.faults << std::setw(8)
              << row.unique << std::setw(10) << row.byRoads << "  " << kinds << "\n";
  }
  return status;
}

int Generate(const HexGeneratorOptions& options, const std::string& out) {
  try {
    // Runs before the output file is opened, so a generation that throws leaves an existing file
    // as it was.
    const GeneratedHexLevel level = GenerateHexLevel(options);
    // Binary mode keeps each newline as a single byte on every platform, so equal levels give
    // equal files.
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << level.json;
    file.close();
    // Tested after close(), which flushes what is still buffered. One test thus covers a failed
    // open, a failed write and a failure that shows only at the flush.
    if (!file) {
      std::cerr << out << ": cannot be written\n";
      return 2;
    }
    size_t trucks = 0;
    for (const BoardTile& tile : level.board.tiles()) trucks += tile.truck.has_value();
    std::cout << out << ": " << level.board.size() << " tiles, " << trucks << " trucks, par "
              << TapsHome(level.board).total << " (board " << level.attempts << ")\n";
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    // A generator that throws, for instance after finding no board, ends with 1; the 2 above is
    // kept for a file that could not be written.
    return 1;
  }
  return 0;
}

int Catalogue(const std::string& assets, const std::string& hexList, const CatalogueMix& mix,
              const std::vector<std::string>& cars) {
  try {
    // An empty car list is passed on as nullopt, which stands for the car levels the catalogue
    // already lists, rather than as a catalogue without cars.
    const CatalogueResult result = WriteMixedCatalogue(
        assets, hexList, mix,
        cars.empty() ? std::nullopt : std::optional<std::vector<std::string>>(cars));
    // Tells the kinds apart by folder alone: a level counts as hex when its path has a "hex"
    // folder below another one, as in "levels/hex/001.prefab".
    const auto isHex = [](const std::string& level) {
      return level.find("/hex/") != std::string::npos;
    };
    // Counts back from the end while the kind matches the last level: car, hex, car, car, car
    // gives 3. The size test comes first, so an empty catalogue gives 0 and back() is not called
    // on it.
    size_t tail = 0;  // levels of one kind at the end, after the other kind ran out
    while (tail < result.levels.size() &&
           isHex(result.levels[result.levels.size() - 1 - tail]) == isHex(result.levels.back()))
      ++tail;
    // mix.firstHex counts from zero, so one is added to show the position as a person counts it.
    std::cout << assets << "/data/LevelManager.asset: " << result.levels.size() << " levels, "
              << result.cars << " car and " << result.hexes << " hex, the first hex level "
              << mix.firstHex + 1 << ", then one in " << mix.every << "\n";
    // With one hex level in four, three cars in a row are normal, so the note waits for a tail
    // longer than mix.every. A catalogue of a single kind is one long tail by nature and gets no
    // note.
    if (result.cars > 0 && result.hexes > 0 && tail > static_cast<size_t>(mix.every))
      std::cout << "  the last " << tail << " levels are all "
                << (isHex(result.levels.back()) ? "hex" : "car")
                << " boards: the other list ran out (a different --every spreads them)\n";
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Hex board tools: solve, generate and report hex-tile levels."};
  // Exactly one subcommand must be given, which lets the dispatch at the end treat report as the
  // remaining case.
  app.require_subcommand(1);

  std::vector<std::string> solveFiles;
  CLI::App* solve = app.add_subcommand(
      "solve", "Prints the taps that bring every tile home, and what does not join at home");
  solve->add_option("files", solveFiles, "Hex level files (.prefab JSON)")->required();

  // The options below are bound to these variables by reference and filled during parsing, so they
  // have to live until then. One that is not given keeps its initial value; the defaults quoted in
  // the help texts are plain words and must be updated by hand when an initial value changes.
  HexGeneratorOptions options;
  std::string out;
  CLI::App* generate = app.add_subcommand(
      "generate", "Writes a fair hex board; the same options give the same file");
  generate->add_option("--seed", options.seed, "Seed of the board")->required();
  generate->add_option("--tiles", options.tiles, "Number of tiles")
      ->required()
      ->check(CLI::Range(kMinGeneratedTiles, kMaxGeneratedTiles));
  generate->add_option("--out", out, "Level file to write")->required();
  // Only a negative number is refused here; the limits per tile named in the help text are not
  // checked at this point, as they depend on --tiles.
  generate
      ->add_option("--par", options.par,
                   "Taps from the start to home (default: three a tile; one to five a tile)")
      ->check(CLI::NonNegativeNumber);
  generate->add_flag("--allow-home", options.allowHome, "Let tiles start at home (zero taps)");
  generate
      ->add_option("--trucks", options.trucks,
                   "Number of trucks (default: one per five tiles, at least one)")
      ->check(CLI::NonNegativeNumber);
  generate
      ->add_option("--tallness", options.tallness,
                   "Height of the board's outline over its width, in percent (default 160)")
      ->check(CLI::Range(50, 400));
  generate
      ->add_option("--loops", options.loopPercent,
                   "Chance in percent that a free link between tiles becomes a road (default 15)")
      ->check(CLI::Range(0, 100));
  generate
      ->add_option("--kerbs", options.kerbPercent,
                   "Chance in percent of a kerb on a road, besides the kerbs fairness needs "
                   "(default 12)")
      ->check(CLI::Range(0, 100));
  // RoadPattern::Kind tells thirteen layouts with a road apart, besides grass, so no board can
  // show more than 13 road kinds.
  generate
      ->add_option("--min-kinds", options.minKinds,
                   "Fewest different road kinds (default: four from seven tiles up, else one)")
      ->check(CLI::Range(0, 13));
  generate->add_flag("--roads-alone", options.roadsAlone,
                     "Keep only boards whose roads alone, kerbs aside, join at home only (gentle "
                     "boards, without straight roads)");
  generate
      ->add_option("--max-attempts", options.maxAttempts,
                   "Boards to try before giving up (default 400)")
      ->check(CLI::PositiveNumber);
  generate->add_option("--name", options.name, "Name of the level (default: \"Hex seed <seed>\")");

  std::vector<std::string> reportFiles;
  CLI::App* report = app.add_subcommand(
      "report",
      "A table per board: tiles, trucks, par, symmetric tiles, unjoined sides at home, whether "
      "home is the only joined rotation (unique), whether the roads alone decide it, kerbs aside "
      "(by roads, for information), and the road kinds mixed");
  report->add_option("files", reportFiles, "Hex level files (.prefab JSON)")->required();

  std::string assets = "assets", hexList = "data/HexLevelManager.asset";
  CatalogueMix mix;
  CLI::App* catalogue = app.add_subcommand(
      "catalogue",
      "Rewrites <assets>/data/LevelManager.asset as the one catalogue of both puzzles: the car "
      "levels it lists (or --cars), in their order, with the hex list woven in (a gentle hex board "
      "early, "
      "then one level in --every); running it again gives the same file");
  catalogue->add_option("--assets", assets, "Assets folder (default: assets)");
  catalogue->add_option("--hex-list", hexList,
                        "Catalogue asset whose templates are the hex levels in order (default: "
                        "data/HexLevelManager.asset)");
  catalogue
      ->add_option("--first", mix.firstHex, "Position of the first hex level, from 1 (default: 3)")
      ->check(CLI::PositiveNumber)
      ->transform([](std::string v) { return std::to_string(std::stoi(v) - 1); });
  catalogue->add_option("--every", mix.every, "Then one hex level in this many (default: 4)")
      ->check(CLI::PositiveNumber);
  // Stays empty when --cars is not given, and Catalogue relies on that to tell the two cases
  // apart.
  std::vector<std::string> carLevels;
  catalogue->add_option("--cars", carLevels,
                        "The car levels in their order, as asset paths (levels/cars/001.prefab "
                        "...), instead of the car levels the catalogue lists");

  // The macro returns from main by itself on a bad command line and after printing the help, so
  // the lines below see only options that passed their checks.
  CLI11_PARSE(app, argc, argv);
  // A subcommand converts to true when it was the one named on the command line.
  if (*solve) return Solve(solveFiles);
  if (*generate) return Generate(options, out);
  if (*catalogue) return Catalogue(assets, hexList, mix, carLevels);
  return Report(reportFiles);
}
