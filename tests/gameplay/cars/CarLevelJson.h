// Small car-escape level templates for tests, in the shape of the shipped ones: a level root with
// the move counter and the level controller, a main camera looking down, cars on straight paths
// (probes, lights, crash and exhaust effects bound as in the shipped levels) and walls.
#pragma once

#include <string>
#include <vector>

namespace cars_test {

struct CarSpec {
  float x, z;        // where the car is parked
  float endX, endZ;  // the end of its path (it faces this way)
};

struct WallSpec {
  float x, z, sizeX, sizeZ;
};

struct LevelSpec {
  std::vector<CarSpec> cars;
  std::vector<WallSpec> walls;
  bool bonusButton = false;  // a canvas with a BonusMOVE buy button ("Buy")
};

// Car i (from 1) is object "car-i" named "Car i"; walls are "wall-i".
std::string CarLevel(const LevelSpec& spec, const std::string& name = "Test Cars");

}  // namespace cars_test
