// The level tool's commands: solve, generate and report. Each adds its options to a CLI11 app (the
// `veltrane_levels` subcommand, or the whole app of the older single-purpose executables) and runs
// from what was parsed, returning the exit status.
#pragma once

#include <string>
#include <vector>

#include "cars/LevelGenerator.h"

namespace CLI {
class App;
}

namespace levels_cli {

// Prints each level's shortest winning tap order. Exit status: 0 when every level is solved
// within its budget, 1 when one is not, 2 when one cannot be read.
struct SolveCommand {
  std::vector<std::string> files;

  void Add(CLI::App& app);
  int Run() const;
};

// Writes a generated level; prints its figures and tap order. Exit status 1 when no board meets
// the targets within the attempts or the file cannot be written.
struct GenerateCommand {
  cartools::GeneratorOptions options;
  std::string out;
  std::string play;  // a folder to make a playable copy of the assets in
  std::string assets = "assets";
  bool quiet = false;

  void Add(CLI::App& app);
  int Run();
};

// Prints the difficulty table and curve of the catalogue (or of the files given). Exit status: 0
// when every level can be cleared within its budget and matches its stored par (and stores one,
// with --require-par), 1 otherwise, 2 when a level or the catalogue cannot be read.
struct ReportCommand {
  std::string assets = "assets";
  bool requirePar = false;
  std::vector<std::string> files;

  void Add(CLI::App& app);
  int Run() const;
};

}  // namespace levels_cli
