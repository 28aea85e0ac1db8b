#include "cars/GridBoard.h"

namespace cartools {

Layout ToLayout(const GridBoard& board) {
  Layout layout;
  layout.name = board.name;
  for (const GridCar& car : board.cars) {
    const GridCell front = FrontCell(car);
    layout.cars.push_back({(board.X(car.rear.column) + board.X(front.column)) / 2,
                           (board.Z(car.rear.row) + board.Z(front.row)) / 2, car.heading});
  }
  for (const GridCell& wall : board.walls)
    layout.walls.push_back({board.X(wall.column), board.Z(wall.row), kGridCell, kGridCell});
  return layout;
}

}  // namespace cartools
