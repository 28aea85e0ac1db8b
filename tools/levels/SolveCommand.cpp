/*
 * Loads and solves each listed level in turn, printing one line per level. A file that cannot be
 * loaded is reported on stderr and the loop goes on to the next.
 */
#include <CLI/CLI.hpp>

#include <iostream>

#include "cars/CarSolver.h"
#include "levels/Commands.h"

namespace levels_cli {

void SolveCommand::Add(CLI::App& app) {
  app.add_option("files", files, "Car level files (.prefab JSON)")->required();
}

int SolveCommand::Run() const {
  int status = 0;
  for (const std::string& file : files) {
    try {
      const cartools::CarLevelModel model = cartools::LoadCarLevel(file);
      const cartools::Solution solution = cartools::Solve(model);
      std::cout << file << ": " << cartools::Describe(model, solution) << "\n";
      // max keeps an earlier 2: an unreadable file followed by an unsolved level still returns 2.
      if (!solution.solved) status = std::max(status, 1);
    } catch (const cartools::CarLevelError& e) {
      std::cerr << e.what() << "\n";
      status = 2;
    }
  }
  return status;
}

}  // namespace levels_cli
