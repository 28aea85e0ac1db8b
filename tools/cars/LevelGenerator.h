// Generates car boards on a 10 x 10 grid of 0.95-unit cells around the board's centre: cars two
// cells long on straight paths along the board's axes, and a few one-cell walls. A board is kept
// only when the solver clears it; the same options always give the same level.
#pragma once

#include <cstdint>
#include <string>

#include "cars/CarLevelModel.h"
#include "cars/CarLevelWriter.h"
#include "cars/CarSolver.h"

namespace cartools {

struct GeneratorOptions {
  uint64_t seed = 1;
  int cars = 6;
  int walls = -1;     // negative: two to four, drawn from the seed
  int minDepth = -1;  // negative: min(cars, 3) rounds of cars waiting for one another
  int maxAttempts = 20000;
};

struct GeneratedLevel {
  Layout layout;
  std::string json;  // the level file
  CarLevelModel model;
  Solution solution;
  int attempts = 0;
};

constexpr int kMaxGeneratedCars = 30;

// Throws std::invalid_argument for options out of range and std::runtime_error when no board
// meets them within maxAttempts.
GeneratedLevel GenerateCarLevel(const GeneratorOptions& options);

}  // namespace cartools
