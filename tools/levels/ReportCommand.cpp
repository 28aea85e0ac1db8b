/*
 * Measures car levels one by one and prints them as a single report. The levels come from the
 * catalogue in the assets folder, or from the files listed on the command line, which replace it.
 * The exit status is worked out from the same rows that were printed.
 */
#include <CLI/CLI.hpp>

#include <iostream>

#include "cars/LevelReport.h"
#include "levels/Commands.h"

namespace levels_cli {

void ReportCommand::Add(CLI::App& app) {
  app.add_option("--assets", assets,
                 "Assets folder whose data/LevelManager.asset gives the levels and their order, "
                 "and against which listed levels are found (default: assets)");
  app.add_flag("--require-par", requirePar,
               "Fail a level that stores no par (the shipped catalogue stores one in every level)");
  app.add_option("files", files,
                 "Car level files to report instead of the catalogue, in this order");
}

int ReportCommand::Run() const {
  std::vector<cartools::ReportRow> rows;
  // Keeps 0 when files are listed, as only a catalogue supplies a loop start.
  int loopStart = 0;
  size_t hexLevels = 0;
  if (files.empty()) {
    try {
      const cartools::Catalogue catalogue = cartools::ReadCatalogue(assets);
      loopStart = catalogue.loopStartIndex;
      hexLevels = catalogue.hexLevels.size();
      for (const std::string& level : catalogue.levels)
        rows.push_back(cartools::MeasureLevelFile(assets + "/" + level, level, requirePar));
    } catch (const cartools::CarLevelError& e) {
      // Leaves before anything is printed: rows measured so far are dropped.
      std::cerr << e.what() << "\n";
      return 2;
    }
  } else {
    for (const std::string& file : files)
      rows.push_back(cartools::MeasureLevelFile(file, file, requirePar));
  }
  std::cout << cartools::FormatReport(rows, loopStart);
  if (hexLevels > 0)
    std::cout << "\n"
              << hexLevels
              << " hex levels of the catalogue are left out here: veltrane_hex report checks "
                 "them\n";
  int status = 0;
  for (const cartools::ReportRow& row : rows) {
    // The worst result wins whatever the row order: an error sets 2, and max(2, 1) keeps it there
    // when a later row merely fails.
    if (!row.error.empty()) status = 2;
    if (row.Fails()) status = std::max(status, 1);
  }
  return status;
}

}  // namespace levels_cli
