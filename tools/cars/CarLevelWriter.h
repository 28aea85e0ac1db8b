// Writes a car board laid out on the grid as a level template in kit form: the level places the
// shared car kit's templates (assets/kits/cars/) and gives each piece only its layout.
#pragma once

#include <string>
#include <vector>

namespace cartools {

enum class Heading { North, East, South, West };  // +z, +x, -z, -x

struct LayoutCar {
  float x = 0, z = 0;  // where the car parks
  Heading heading = Heading::North;
  int length = 2;  // in cells: 2 or 3 (the kit's Car2 or Car3)
};

struct LayoutWall {
  float x = 0, z = 0, sizeX = 1, sizeZ = 1;
};

struct Layout {
  std::string name;  // the level root's name
  std::vector<LayoutCar> cars;
  std::vector<LayoutWall> walls;
};

// Paths start where the car parks and end this far from the board's centre, off the board.
constexpr float kPathExit = 14.f;
// Exits stand where the lanes leave the board, this far from its centre.
constexpr float kBoardHalf = 6.f;

// Throws std::invalid_argument for a car length the kit has no template for.
std::string WriteCarLevel(const Layout& layout);

}  // namespace cartools
