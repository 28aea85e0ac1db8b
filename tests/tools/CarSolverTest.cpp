// The solver and the tap rules on small boards laid out by hand (written and read back as real
// level files).
#include <gtest/gtest.h>

#include "cars/CarLevelWriter.h"
#include "cars/CarSolver.h"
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
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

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
  EXPECT_FALSE(cartools::Solve(rules, 3).solved);
  EXPECT_TRUE(cartools::Solve(rules, 4).solved);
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
