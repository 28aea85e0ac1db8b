// Car colours: cars that touch never wear the same colour, on hand-laid grids and on every
// shipped level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

#include "cars/CarColours.h"
#include "cars/CarLevelReader.h"
#include "cars/GridBoard.h"
#include "cars/LevelReport.h"
#include "support/TempFolder.h"

namespace {

using cartools::Heading;

// Two cars, each given as a cell, a heading and a length in cells, and whether they should count
// as touching.
struct TouchCase {
  const char* what;
  cartools::GridCar a, b;
  bool touch;
};

TEST(CarColours, CarsTouchEdgeToEdgeButNotAtACornerOrACellApart) {
  const Heading N = Heading::North, E = Heading::East;
  // A north-facing car of length 2 at {1, 1} takes rows 1 and 2 of column 1. A car at {1, 3}
  // therefore begins right at its nose and touches, one at {2, 3} meets it in a single corner, and
  // one at {1, 4} leaves row 3 free between them.
  const TouchCase cases[] = {
      {"side by side", {{1, 1}, N, 2}, {{2, 1}, N, 2}, true},
      {"nose to tail", {{1, 1}, N, 2}, {{1, 3}, N, 2}, true},
      {"nose to a crossing car's side", {{1, 1}, N, 2}, {{1, 3}, E, 3}, true},
      {"half alongside", {{1, 1}, N, 2}, {{2, 2}, N, 3}, true},
      {"corner to corner", {{1, 1}, N, 2}, {{2, 3}, N, 2}, false},
      {"a cell apart", {{1, 1}, N, 2}, {{3, 1}, N, 2}, false},
      {"a cell ahead", {{1, 1}, N, 2}, {{1, 4}, E, 2}, false},
  };
  for (const TouchCase& c : cases) {
    const cartools::Layout layout = cartools::ToLayout({"", 6, 8, {c.a, c.b}, {}});
    EXPECT_EQ(cartools::CarsTouch(layout.cars[0], layout.cars[1]), c.touch) << c.what;
    // Asked both ways round, since touching must not depend on which car comes first.
    EXPECT_EQ(cartools::CarsTouch(layout.cars[1], layout.cars[0]), c.touch) << c.what;
  }
}

// A full board of cars packed edge to edge in a checkerboard of lanes: more touching pairs than
// the palette has colours in turn could keep apart.
TEST(CarColours, APackedBoardGetsNoTwoTouchingCarsAlike) {
  cartools::GridBoard board{"", 8, 14, {}, {}};
  // Seven cars of two cells fill each of the 8 columns, 56 in all. The row + 1 test keeps the last
  // car on rows 12 and 13, inside the board.
  for (int column = 0; column < 8; ++column)
    for (int row = 0; row + 1 < 14; row += 2)
      board.cars.push_back(
          {{column, row}, (column + row / 2) % 2 ? Heading::North : Heading::South, 2});
  const cartools::Layout layout = cartools::ToLayout(board);
  const std::vector<int> paint = cartools::PaintCars(layout.cars);
  // Stops here on a mismatch, because the loops below use one index for both lists.
  ASSERT_EQ(paint.size(), layout.cars.size());
  std::map<int, int> used;
  for (size_t i = 0; i < paint.size(); ++i) {
    // With both bounds asserted, used holds valid colours only, so its size can be compared with
    // the palette's.
    ASSERT_GE(paint[i], 0);
    ASSERT_LT(paint[i], cartools::kPaintCount);
    ++used[paint[i]];
    // Starting at i + 1 visits each pair once and never compares a car with itself.
    for (size_t j = i + 1; j < paint.size(); ++j)
      if (cartools::CarsTouch(layout.cars[i], layout.cars[j])) {
        EXPECT_NE(paint[i], paint[j]) << "cars " << i << " and " << j;
      }
  }
  EXPECT_EQ(used.size(), static_cast<size_t>(cartools::kPaintCount));  // spread over the palette
}

// A parked car of the model as the writer placed it.
cartools::LayoutCar Placed(const cartools::ModelCar& car) {
  const cartools::Point2 f = car.parked.forward;
  // The larger part of the forward vector picks the axis and its sign the direction, so small
  // rounding errors do not matter: {0, -1} gives South.
  const Heading heading = std::fabs(f.x) > std::fabs(f.z)
                              ? (f.x > 0 ? Heading::East : Heading::West)
                              : (f.z > 0 ? Heading::North : Heading::South);
  // halfAlong is half the car's length. The 0.1 margin keeps rounding from turning a two-cell car
  // into a three-cell one.
  const int cells = 2 * car.halfAlong > cartools::CarLength(2) + 0.1f ? 3 : 2;
  return {car.parked.centre.x, car.parked.centre.z, heading, cells};
}

TEST(CarColours, NoTwoTouchingCarsOfAShippedLevelWearOneColour) {
  const cartools::Catalogue catalogue = cartools::ReadCatalogue(VELTRANE_ASSETS_DIR);
  for (const std::string& level : catalogue.levels) {
    SCOPED_TRACE(level);
    const std::string file = std::string(VELTRANE_ASSETS_DIR) + "/" + level;
    const cartools::CarLevelModel model = cartools::LoadCarLevel(file);
    std::map<std::string, nlohmann::json> colour;  // by car id
    // The level file is parsed a second time as plain JSON to get the colours, which are matched
    // to the model's cars by id.
    const nlohmann::json document = nlohmann::json::parse(testing_support::ReadFile(file));
    // Objects without a car override are passed over. The contains checks must come first, because
    // [] on a const json requires the key to exist.
    for (const nlohmann::json& object : document["objects"])
      if (object.contains("overrides") && object["overrides"].contains("car"))
        colour[object["id"]] = object["overrides"]["car"]["components"]["CarPaint"]["color"];
    for (size_t i = 0; i < model.cars.size(); ++i)
      for (size_t j = i + 1; j < model.cars.size(); ++j)
        if (cartools::CarsTouch(Placed(model.cars[i]), Placed(model.cars[j]))) {
          // at() throws for a car with no colour in the file, so a missing colour fails the test
          // instead of comparing as an empty value.
          EXPECT_NE(colour.at(model.cars[i].id), colour.at(model.cars[j].id))
              << model.cars[i].id << " touches " << model.cars[j].id;
        }
  }
}

}  // namespace
