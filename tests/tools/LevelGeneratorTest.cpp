// The generator: boards at the genre's scale that meet their targets, the same level for a seed,
// and clear refusals.
#include <gtest/gtest.h>

#include <set>

#include "cars/GridMeasure.h"
#include "cars/LevelGenerator.h"

namespace {

// One row of targets for the parameterised test: the fields go into GeneratorOptions, and the
// finished board is checked against the same numbers. Rows are filled by position, so the field
// order matters: {12, 4, 6, 5, 2} means 12 cars, depth 4 to 6, at least 5 wrong first taps and
// seed 2.
struct TargetCase {
  int cars, minDepth, maxDepth, minWrong;
  uint64_t seed;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TargetCase; otherwise a failing case is shown as raw bytes.
void PrintTo(const TargetCase& c, std::ostream* os) {
  *os << c.cars << " cars, depth " << c.minDepth << "-" << c.maxDepth << ", " << c.minWrong
      << " wrong, seed " << c.seed;
}

class GeneratedBoard : public ::testing::TestWithParam<TargetCase> {};

TEST_P(GeneratedBoard, MeetsItsTargetsOnAPortraitGrid) {
  const TargetCase& c = GetParam();
  cartools::GeneratorOptions options;
  options.seed = c.seed;
  options.cars = c.cars;
  options.minDepth = c.minDepth;
  options.maxDepth = c.maxDepth;
  options.minWrongFirstTaps = c.minWrong;
  const cartools::GeneratedLevel level = cartools::GenerateCarLevel(options);

  // Measured on the file the game will load.
  const cartools::Difficulty& d = level.difficulty;
  EXPECT_EQ(level.model.cars.size(), static_cast<size_t>(c.cars));
  EXPECT_TRUE(d.withinBudget);
  // Par equals the car count because each car costs one tap, which is also why the solution below
  // must hold exactly that many taps.
  EXPECT_EQ(d.par, c.cars);
  EXPECT_GE(d.depth, c.minDepth);
  EXPECT_LE(d.depth, c.maxDepth);
  EXPECT_GE(d.wrongFirstTaps, c.minWrong);
  EXPECT_EQ(level.solution.taps.size(), static_cast<size_t>(c.cars));

  const cartools::GridBoard& board = level.board;
  EXPECT_LT(board.columns, board.rows);  // portrait
  EXPECT_TRUE(cartools::MeasureGrid(board).fits);
  std::set<cartools::Heading> headings;
  std::set<int> lengths;
  for (const cartools::GridCar& car : board.cars) {
    headings.insert(car.heading);
    lengths.insert(car.length);
  }
  // The rows of 3 and 12 cars skip these checks: three cars cannot show four headings, for one.
  if (c.cars >= 20) {
    EXPECT_EQ(headings.size(), 4u);
    // Comparing whole sets demands that both lengths occur and that no other length does.
    EXPECT_EQ(lengths, (std::set<int>{2, 3}));
    EXPECT_GE(board.columns, 6);
    EXPECT_GE(board.rows, 12);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, GeneratedBoard,
                         ::testing::Values(TargetCase{3, 2, 3, 1, 1}, TargetCase{12, 4, 6, 5, 2},
                                           TargetCase{20, 6, 8, 10, 3},
                                           TargetCase{30, 10, 12, 15, 4},
                                           TargetCase{30, 14, 18, 12, 5}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(LevelGenerator, ASeedAlwaysGivesTheSameLevel) {
  cartools::GeneratorOptions options;
  options.cars = 30;
  options.seed = 5;
  options.minDepth = 8;
  const std::string first = cartools::GenerateCarLevel(options).json;
  EXPECT_EQ(cartools::GenerateCarLevel(options).json, first);
  // A generator that ignored its seed would pass the comparison above; a second seed rules that
  // out.
  options.seed = 6;
  EXPECT_NE(cartools::GenerateCarLevel(options).json, first);
}

// Each row sets just the options its refusal needs and leaves the others at their defaults. The
// board row fails on area: 20 cars of two cells need 40 cells, and 5 x 7 gives 35.
TEST(LevelGenerator, RefusesOptionsItCannotMeet) {
  const struct {
    cartools::GeneratorOptions options;
    const char* message;
  } cases[] = {
      {{.cars = 0}, "cars must be from 1 to 40, got 0"},
      {{.cars = 2, .minDepth = 3}, "min depth 3 exceeds the 2 cars"},
      {{.cars = 10, .minDepth = 6, .maxDepth = 4}, "max depth 4 is below min depth 6"},
      {{.cars = 10, .minWrongFirstTaps = 10}, "min wrong first taps must be from 0 to 9"},
      {{.cars = 20, .columns = 5, .rows = 7},
       "20 cars of two cells and 0 walls do not fit on 5 x 7"},
      {{.cars = 5, .longCarsPercent = 101}, "from 0 to 100%"},
  };
  for (const auto& c : cases) {
    try {
      cartools::GenerateCarLevel(c.options);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(LevelGenerator, GivesUpWithTheTargetsAndTheClosestBoard) {
  cartools::GeneratorOptions options;
  options.cars = 30;
  // Thirty does not exceed the 30 cars, so the option check lets it through and the search itself
  // has to fail, with a runtime_error instead of the invalid_argument of a refusal.
  options.minDepth = 30;  // one chain of thirty cars: not on 8 x 14 cells
  options.maxAttempts = 3;
  int reports = 0;
  // Attempts are numbered from 1 and reported once each, in order, so the running count must match
  // every report.
  options.progress = [&](const cartools::GeneratorProgress& p) {
    ++reports;
    EXPECT_EQ(p.attempt, reports);
    EXPECT_EQ(p.maxAttempts, 3);
  };
  try {
    cartools::GenerateCarLevel(options);
    ADD_FAILURE() << "a chain of thirty was found";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("gave up after 3 boards: none with 30 cars on 8 x 14 cells, depth 30 "
                           "and at least 0 wrong first taps for seed 1; the closest board had "
                           "depth "),
              std::string::npos)
        << message;
  }
  EXPECT_EQ(reports, 3);
}

}  // namespace
