/*
 * Converts a board of cells to world units and passes it to WriteCarLevel, keeping the order of
 * cars so that the first becomes car-1.
 */
#include "cars/GridBoard.h"

namespace cartools {

Layout ToLayout(const GridBoard& board) {
  Layout layout;
  layout.name = board.name;
  for (const GridCar& car : board.cars) {
    const GridCell front = FrontCell(car);
    // The middle of rear and front cells: columns 0 to 2 park the car over column 1, columns 0 to
    // 1 on the line between them.
    layout.cars.push_back({(board.X(car.rear.column) + board.X(front.column)) / 2,
                           (board.Z(car.rear.row) + board.Z(front.row)) / 2, car.heading,
                           car.length});
  }
  for (const GridCell& wall : board.walls)
    layout.walls.push_back({board.X(wall.column), board.Z(wall.row), kGridCell, kGridCell});
  layout.boardWidth = static_cast<float>(board.columns) * kGridCell;
  layout.boardDepth = static_cast<float>(board.rows) * kGridCell;
  return layout;
}

std::string WriteGridBoard(const GridBoard& board) {
  return WriteCarLevel(ToLayout(board));
}

}  // namespace cartools
