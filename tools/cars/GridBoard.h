// A car board laid out on a grid of square cells, the way the generator builds it: cars two or
// three cells long heading along the grid's axes, and one-cell walls. Cell (0, 0) is the south-west
// corner; rows run north (+z, up the screen), columns east (+x). The board is centred on the
// origin.
#pragma once

#include <string>
#include <vector>

#include "cars/CarLevelWriter.h"

namespace cartools {

// Cells a little longer than a car's share of them: two cars nose to tail stand 0.1 apart and a car
// beside a crossing car 0.125 away, well inside the probes' reach of 0.2 past the bumper, so no
// probe ends on a face and the game and the model cannot disagree on a rounding.
constexpr float kGridCell = 0.95f;
constexpr float kCarWidth = 0.8f;

// A car's body is this long: its cells less the gap it keeps to the car in the next cell.
inline float CarLength(int cells) {
  return static_cast<float>(cells) * kGridCell - 0.1f;
}

struct GridCell {
  int column = 0, row = 0;
};

struct GridCar {
  GridCell rear;  // the cell under the car's tail
  Heading heading = Heading::North;
  int length = 2;  // cells
};

struct GridBoard {
  std::string name;  // the level root's name
  int columns = 0, rows = 0;
  std::vector<GridCar> cars;  // in the level controller's order
  std::vector<GridCell> walls;

  float X(int column) const {
    return (static_cast<float>(column) - (columns - 1) / 2.f) * kGridCell;
  }
  float Z(int row) const { return (static_cast<float>(row) - (rows - 1) / 2.f) * kGridCell; }
};

inline GridCell Step(GridCell cell, Heading heading, int cells = 1) {
  switch (heading) {
    case Heading::North:
      return {cell.column, cell.row + cells};
    case Heading::East:
      return {cell.column + cells, cell.row};
    case Heading::South:
      return {cell.column, cell.row - cells};
    case Heading::West:
      return {cell.column - cells, cell.row};
  }
  return cell;
}

inline GridCell FrontCell(const GridCar& car) {
  return Step(car.rear, car.heading, car.length - 1);
}

// The board in world units for the level writer: each car at the middle of its cells with its
// length, each wall filling its cell, and the board's size, to which the writer fits the kit's
// road and camera.
Layout ToLayout(const GridBoard& board);

// The level file of the board, in kit form: WriteCarLevel(ToLayout(board)).
std::string WriteGridBoard(const GridBoard& board);

}  // namespace cartools
