// Generates car boards on a portrait grid of 0.95-unit cells: cars two or three cells long heading
// in the four directions, leaving at the board's edge, and a few one-cell walls.
//
// Boards are solvable by construction. Cars are placed in the reverse of an escape order: each new
// car goes where its way to the edge is clear of every car placed before it (and of walls), so the
// cars placed later can only stand in the way of earlier ones, and the board clears by taking the
// cars off newest first. While placing, the generator steers the depth (rounds of cars waiting for
// one another) toward a target drawn within the requested range; every finished board is then
// written, read back and measured by the solver, and kept only when it meets the targets. The same
// options give the same level with every compiler and standard library.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "cars/CarLevelModel.h"
#include "cars/CarSolver.h"
#include "cars/GridBoard.h"

namespace cartools {

struct GeneratorProgress {
  int attempt = 0;  // boards built so far
  int maxAttempts = 0;
  int bestDepth = -1;  // the board closest to the targets so far (among those that had room for
  int bestWrongFirstTaps = -1;  // every car); -1 before there is one
};

struct GeneratorOptions {
  uint64_t seed = 1;
  int cars = 6;
  int columns = 0, rows = 0;  // 0: a portrait grid sized for the cars (GridFor)
  int walls = -1;             // negative: zero to two, drawn from the seed
  int minDepth = -1;          // negative: min(cars, 3)
  int maxDepth = -1;  // negative: no bound; the depth aimed at is then drawn from minDepth to
                      // max(minDepth, cars / 3)
  int minWrongFirstTaps = 0;
  int longCarsPercent = 30;  // chance that a car is three cells long
  int maxAttempts = 1000;
  std::string name;  // the level root's name; empty: "Cars seed <seed>"
  // Called after every board tried; the command line prints it now and then on long runs.
  std::function<void(const GeneratorProgress&)> progress;
};

struct GeneratedLevel {
  GridBoard board;
  std::string json;  // the level file, storing the solver's par
  CarLevelModel model;
  Difficulty difficulty;
  Solution solution;
  int attempts = 0;
};

constexpr int kMaxGeneratedCars = 40;

struct GridSize {
  int columns = 0, rows = 0;
};

// The portrait grid the generator uses for `cars` cars when none is given: about 60% of the cells
// under cars, from 5 x 8 up to 8 x 14.
GridSize GridFor(int cars);

// Throws std::invalid_argument for options out of range and std::runtime_error, naming the targets
// and the closest board found, when no board meets them within maxAttempts.
GeneratedLevel GenerateCarLevel(const GeneratorOptions& options);

}  // namespace cartools
