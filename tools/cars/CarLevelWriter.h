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
  // The board's cells in world units, centred on the origin. Given, the kit's board is fitted to
  // it (BoardFraming.h): its road, its camera, its exits and the paths' ends. Zero places the
  // kit's board as it stands, as the hand-made levels do.
  float boardWidth = 0, boardDepth = 0;
  // The fewest taps that clear the level, stored in the level for the win panel's stars; 0 writes
  // none (the game then takes the number of cars).
  int par = 0;
};

// On the kit's board as it stands, paths start where the car parks and end this far from the
// board's centre, off the board,
constexpr float kPathExit = 14.f;
// and exits stand where the lanes leave the board, this far from its centre.
constexpr float kBoardHalf = 6.f;

// Each car wears one of the kit's five body colours, never the colour of a car it touches
// (CarColours.h). Throws std::invalid_argument for a car length the kit has no template for, a
// board size given on one axis only or not positive, or a negative par.
std::string WriteCarLevel(const Layout& layout);

}  // namespace cartools
