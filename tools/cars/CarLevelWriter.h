// Writes a car board laid out on the grid as a level template in the shipped levels' shape.
#pragma once

#include <string>
#include <vector>

namespace cartools {

enum class Heading { North, East, South, West };  // +z, +x, -z, -x

struct LayoutCar {
  float x = 0, z = 0;  // where the car parks
  Heading heading = Heading::North;
};

struct LayoutWall {
  float x = 0, z = 0, sizeX = 1, sizeZ = 1;
};

struct Layout {
  std::string name;  // the level root's name
  std::vector<LayoutCar> cars;
  std::vector<LayoutWall> walls;
};

// Paths start this far behind the parked car and end this far from the board's centre.
constexpr float kPathBehind = 2.f;
constexpr float kPathExit = 14.f;

std::string WriteCarLevel(const Layout& layout);

}  // namespace cartools
