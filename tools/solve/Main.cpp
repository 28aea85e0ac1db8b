// veltrane_solve FILE...: prints the shortest winning tap order of each car level, or
// "unsolvable". Exit status: 0 when every level is solved, 1 when one is unsolvable, 2 when one
// cannot be read.
#include <CLI/CLI.hpp>

#include <iostream>

#include "cars/CarSolver.h"

int main(int argc, char** argv) {
  CLI::App app{"Solves car-escape levels: the shortest tap order that clears each board."};
  std::vector<std::string> files;
  app.add_option("files", files, "Car level files (.prefab JSON)")->required();
  CLI11_PARSE(app, argc, argv);

  int status = 0;
  for (const std::string& file : files) {
    try {
      const cartools::CarLevelModel model = cartools::LoadCarLevel(file);
      const cartools::Solution solution = cartools::Solve(model);
      std::cout << file << ": " << cartools::Describe(model, solution) << "\n";
      if (!solution.solved) status = std::max(status, 1);
    } catch (const cartools::CarLevelError& e) {
      std::cerr << e.what() << "\n";
      status = 2;
    }
  }
  return status;
}
