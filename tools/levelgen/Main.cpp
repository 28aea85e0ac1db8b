// veltrane_levelgen --seed S --cars N --out FILE: writes a new car level that the solver clears.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

#include "cars/LevelGenerator.h"

int main(int argc, char** argv) {
  CLI::App app{"Generates a solvable car-escape level; the same seed gives the same level."};
  cartools::GeneratorOptions options;
  std::string out;
  app.add_option("--seed", options.seed, "Seed of the level")->required();
  app.add_option("--cars", options.cars, "Number of cars")
      ->required()
      ->check(CLI::Range(1, cartools::kMaxGeneratedCars));
  app.add_option("--out", out, "Level file to write")->required();
  app.add_option("--walls", options.walls, "Number of walls (default: two to four)")
      ->check(CLI::Range(0, 20));
  app.add_option("--min-depth", options.minDepth,
                 "Fewest rounds of cars waiting for one another (default: min(cars, 3))")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--max-attempts", options.maxAttempts, "Boards to try before giving up")
      ->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);

  try {
    const cartools::GeneratedLevel level = cartools::GenerateCarLevel(options);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << level.json;
    file.close();
    if (!file) {
      std::cerr << out << ": cannot be written\n";
      return 1;
    }
    std::cout << out << ": " << level.layout.cars.size() << " cars, " << level.layout.walls.size()
              << " walls, depth " << level.solution.depth << ", solution "
              << cartools::Describe(level.model, level.solution) << " (board " << level.attempts
              << ")\n";
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
