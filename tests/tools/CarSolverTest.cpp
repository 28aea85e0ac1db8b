// The solver and the tap rules on small boards laid out by hand (written and read back as real
// level files).
#include <gtest/gtest.h>

#include "cars/CarLevelWriter.h"
#include "cars/CarSolver.h"
#include "cars/GridBoard.h"
#include "cars/GridMeasure.h"
#include "cars/SeededRandom.h"
#include "tools/GridBoards.h"
#include "tools/TapBoards.h"

namespace {

using cartools::Heading;
using cartools::Layout;
using cartools::TapOutcome;

cartools::CarLevelModel Model(const Layout& layout) {
  return cartools::ParseCarLevel(cartools::WriteCarLevel(layout), "test board");
}

// Three cars nose to tail in one lane, 0.1 apart, all heading north: only the front one can leave
// first. Boards here keep every gap clear of the probes' reach (0.2 past the bumper), so that the
// game's rounding cannot land on the other side.
Layout Queue() {
  return {"Queue", {{0.5f, -3}, {0.5f, -1.1f}, {0.5f, 0.8f}}, {}};
}

TEST(CarSolver, AQueueLeavesFrontFirst) {
  const cartools::CarLevelModel model = Model(Queue());
  const cartools::Solution solution = cartools::Solve(model);
  ASSERT_TRUE(solution.solved);
  EXPECT_EQ(cartools::Describe(model, solution), "car-3 car-2 car-1");
  EXPECT_EQ(solution.depth, 3);
}

TEST(CarSolver, AChainAcrossLanesNeedsItsOrder) {
  // Car 1 drives east through car 2's lane; car 2 drives north through car 3's row.
  const cartools::CarLevelModel model =
      Model({"Chain",
             {{-3, 0.5f, Heading::East}, {0.5f, 0, Heading::North}, {0, 2.5f, Heading::West}},
             {}});
  const cartools::Solution solution = cartools::Solve(model);
  ASSERT_TRUE(solution.solved);
  EXPECT_EQ(cartools::Describe(model, solution), "car-3 car-2 car-1");
  const cartools::TapRules rules(model);
  EXPECT_EQ(rules.Tap(cartools::AllCars(3), 0), TapOutcome::Crashes);  // into car 2
  EXPECT_EQ(rules.Tap(0b101, 0), TapOutcome::Escapes);                 // car 2 gone
}

using cartools_test::TapCase;

class TapRulesCase : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapRulesCase, MatchesTheGameRules) {
  const TapCase& c = GetParam();
  const cartools::CarLevelModel model = Model(c.layout);
  const cartools::TapRules rules(model);
  EXPECT_EQ(rules.Tap(cartools::AllCars(model.cars.size()), c.car), c.expected)
      << c.what << ": got "
      << cartools::ToString(rules.Tap(cartools::AllCars(model.cars.size()), c.car));
}

INSTANTIATE_TEST_SUITE_P(Boards, TapRulesCase, ::testing::ValuesIn(cartools_test::TapBoards()),
                         [](const auto& info) { return cartools_test::TestName(info.param); });

TEST(CarSolver, HeadOnCarsAndWalledInCarsAreUnsolvable) {
  const Layout boards[] = {
      // Car 2 faces car 3 head-on and car 1 queues behind: nobody can leave.
      {"Head on", {{0.5f, -1.9f}, {0.5f, 0}, {0.5f, 1.9f, Heading::South}}, {}},
      {"Walled in", {{0.5f, 0}}, {{0.5f, 4.5f}}},
  };
  for (const Layout& board : boards) {
    const cartools::CarLevelModel model = Model(board);
    const cartools::Solution solution = cartools::Solve(model);
    EXPECT_FALSE(solution.solved) << board.name;
    EXPECT_EQ(cartools::Describe(model, solution), "unsolvable") << board.name;
  }
}

TEST(CarSolver, StaysWithinTheMoveBudget) {
  // The tap spending the last move loses while a car stands, so three cars need four moves.
  const cartools::TapRules rules(Model(Queue()));
  for (int budget : {3, 4}) {
    EXPECT_EQ(cartools::Solve(rules, budget).solved, budget == 4);
    EXPECT_EQ(cartools::SolveExhaustively(rules, budget).solved, budget == 4);
    EXPECT_EQ(cartools::Measure(rules, budget).withinBudget, budget == 4);
  }
}

// Every tap of `taps` lets its car leave, and together they clear the board.
void ExpectClears(const cartools::TapRules& rules, const std::vector<int>& taps) {
  cartools::CarSet board = cartools::AllCars(rules.carCount());
  for (int car : taps) {
    ASSERT_EQ(rules.Tap(board, car), TapOutcome::Escapes) << "car index " << car;
    board &= ~(cartools::CarSet{1} << car);
  }
  EXPECT_EQ(board, 0u);
}

class DifficultyCase : public ::testing::TestWithParam<cartools_test::GridCase> {};

TEST_P(DifficultyCase, MatchesTheHandCount) {
  const cartools_test::GridCase& c = GetParam();
  SCOPED_TRACE(c.what);
  const cartools::CarLevelModel model =
      cartools::ParseCarLevel(cartools::WriteGridBoard(c.board), c.what);
  const cartools::TapRules rules(model);
  const cartools::Difficulty d = cartools::Measure(rules, model.MoveBudget());
  EXPECT_EQ(d.par, c.par);
  EXPECT_EQ(d.depth, c.depth);
  EXPECT_EQ(d.wrongFirstTaps, c.wrong);
  EXPECT_EQ(d.freeFirstTaps, c.free);
  EXPECT_EQ(d.stuckFirstTaps, c.stuck);
  EXPECT_EQ(d.solvable, c.par > 0);
  EXPECT_EQ(d.neverLeave, c.par > 0 ? 0 : static_cast<int>(c.board.cars.size()));
  if (d.solvable) ExpectClears(rules, d.taps);

  // The breadth-first search, which tries every tap on every board, finds the same par.
  const cartools::Solution exhaustive = cartools::SolveExhaustively(rules, model.MoveBudget());
  EXPECT_EQ(exhaustive.solved, c.par > 0);
  if (exhaustive.solved) {
    EXPECT_EQ(static_cast<int>(exhaustive.taps.size()), c.par);
  }

  // The cells alone give the same figures as the geometry of the written file.
  const cartools::GridMeasure grid = cartools::MeasureGrid(c.board);
  EXPECT_EQ(grid.depth, c.depth);
  EXPECT_EQ(grid.wrongFirstTaps, c.wrong);
  EXPECT_EQ(grid.freeFirstTaps, c.free);
  EXPECT_EQ(grid.stuckFirstTaps, c.stuck);
}

INSTANTIATE_TEST_SUITE_P(Boards, DifficultyCase, ::testing::ValuesIn(cartools_test::GridCases()),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Boards of cars dropped anywhere, most of them impossible: the rounds and the exhaustive search
// must agree on every one, and so must the cells and the file.
TEST(CarSolver, RoundsAgreeWithTheExhaustiveSearchOnDroppedBoards) {
  cartools::SeededRandom random(2024);
  int solvable = 0, boards = 0;
  while (boards < 80) {
    cartools::GridBoard board{"Dropped", 5, 6, {}, {}};
    const int cars = 3 + static_cast<int>(random.Below(7));
    for (int tries = 0; tries < 200 && static_cast<int>(board.cars.size()) < cars; ++tries) {
      board.cars.push_back({{static_cast<int>(random.Below(5)), static_cast<int>(random.Below(6))},
                            static_cast<Heading>(random.Below(4)),
                            2 + static_cast<int>(random.Below(2))});
      if (!cartools::MeasureGrid(board).fits) board.cars.pop_back();
    }
    if (random.Below(3) == 0) {
      board.walls.push_back({static_cast<int>(random.Below(5)), static_cast<int>(random.Below(6))});
      if (!cartools::MeasureGrid(board).fits) board.walls.pop_back();
    }
    ++boards;
    const cartools::CarLevelModel model =
        cartools::ParseCarLevel(cartools::WriteGridBoard(board), "dropped board");
    const cartools::TapRules rules(model);
    const cartools::Difficulty d = cartools::Measure(rules, model.MoveBudget());
    const cartools::Solution exhaustive = cartools::SolveExhaustively(rules, model.MoveBudget());
    ASSERT_EQ(d.withinBudget, exhaustive.solved) << "board " << boards;
    if (exhaustive.solved) {
      ++solvable;
      EXPECT_EQ(d.par, static_cast<int>(exhaustive.taps.size()));
      ExpectClears(rules, d.taps);
    }
    const cartools::GridMeasure grid = cartools::MeasureGrid(board);
    EXPECT_EQ(grid.solvable, d.solvable);
    EXPECT_EQ(grid.depth, d.depth);
    EXPECT_EQ(grid.wrongFirstTaps, d.wrongFirstTaps);
    EXPECT_EQ(grid.stuckFirstTaps, d.stuckFirstTaps);
  }
  // Both kinds of board were met.
  EXPECT_GT(solvable, 10);
  EXPECT_LT(solvable, boards - 10);
}

TEST(CarSolver, TheExhaustiveSearchStopsAtItsLimit) {
  // Ten cars that do not meet: every subset of them is a board the search can reach.
  cartools::GridBoard board{"Apart", 10, 4, {}, {}};
  for (int column = 0; column < 10; ++column)
    board.cars.push_back({{column, 0}, Heading::North, 2});
  const cartools::TapRules rules(cartools::ParseCarLevel(cartools::WriteGridBoard(board), "apart"));
  EXPECT_THROW(cartools::SolveExhaustively(rules, 14, 500), std::length_error);
  EXPECT_EQ(cartools::Measure(rules, 14).depth, 1);
}

TEST(CarLevelReader, NamesWhatIsWrongAndWhere) {
  const std::string good = cartools::WriteCarLevel(Queue());
  std::string overlapping = cartools::WriteCarLevel({"", {{0.5f, 0}, {0.5f, 1}}, {}});
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"{ \"objects\": [", "board.prefab is not valid JSON"},
      {"{ \"things\": [] }", "board.prefab has no \"objects\" array"},
      {"{ \"objects\": [ {\"id\": \"x\"} ] }", "board.prefab has no LevelController"},
      {overlapping, "object 'car-1' overlaps car-2 where they park"},
      {cartools::WriteCarLevel({"", {{0.5f, 0}}, {{0.5f, 0.5f}}}),
       "object 'car-1' overlaps the wall wall-1 where it parks"},
      {std::string(good).replace(good.find("\"points\""), 8, "\"pts\""),
       "object 'car-1', field 'overrides.path.components.SplinePath.pts': template "
       "'kits/cars/Car2.prefab' writes no 'pts'"},
      {std::string(good).replace(good.find("[0.5,0,-3.0]"), 12, "[0.5,0,-2.0]"),
       "object 'car-1' stands at (0.5, -2) but its path parks it at (0.5, -3)"},
  };
  for (const auto& c : cases) {
    try {
      cartools::ParseCarLevel(c.text, "board.prefab");
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const cartools::CarLevelError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(cartools::LoadCarLevel("/nonexistent/level.prefab"), cartools::CarLevelError);
}

}  // namespace
