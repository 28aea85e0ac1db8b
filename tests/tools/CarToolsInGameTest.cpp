// The solver's model against the real game: shipped and generated levels are booted headless and
// won by pressing the solver's cars in order.
#include <fstream>
#include <sstream>

#include "cars/CarSolver.h"
#include "cars/GridBoard.h"
#include "cars/LevelGenerator.h"
#include "gameplay/cars/CarsFixture.h"
#include "gameplay/cars/ShippedCarLevels.h"
#include "platform/object/GameObject.h"
#include "tools/GridBoards.h"
#include "tools/TapBoards.h"

namespace cars_test {
namespace {

class SolvedCarLevel : public CarsTest {
 protected:
  VehicleController& Named(const std::string& name) {
    for (VehicleController* car : engine::FindObjectsOfType<VehicleController>(true))
      if (car->name() == name) return *car;
    throw std::runtime_error("no " + name + " in the level");
  }

  // Presses the solution's cars one after another; each must leave the board without a crash.
  void PlaySolution(const cartools::CarLevelModel& model, const cartools::Solution& solution) {
    ASSERT_TRUE(solution.solved);
    ASSERT_EQ(Level().cars.size(), model.cars.size());
    const int crashesBefore = Count(engine::HapticImpulse::Heavy);
    for (int index : solution.taps) {
      VehicleController& car = Named(model.cars[index].name);
      TapWorld(car.transform().position());
      ASSERT_TRUE(StepUntil([&] { return !car.gameObject().activeSelf(); }, 240))
          << model.cars[index].id << " did not escape";
    }
    EXPECT_EQ(Count(engine::HapticImpulse::Heavy), crashesBefore);
    EXPECT_EQ(results.successes, 1);
    EXPECT_EQ(results.fails, 0);
  }

  // Presses car `index` and checks what the game does against `predicted`: it leaves the board,
  // or it is back where it parked after a crash (one heavy impulse), a reverse, or an ignored tap
  // (no move spent).
  void PressAndCompare(const cartools::CarLevelModel& model, size_t index,
                       cartools::TapOutcome predicted) {
    SCOPED_TRACE(model.cars[index].id + " " + cartools::ToString(predicted));
    VehicleController& car = Named(model.cars[index].name);
    const int moves = Moves().NumberOfMove, crashes = Count(engine::HapticImpulse::Heavy);
    TapWorld(car.transform().position());
    StepSeconds(3);
    EXPECT_EQ(car.gameObject().activeSelf(), predicted != cartools::TapOutcome::Escapes);
    EXPECT_EQ(Moves().NumberOfMove, predicted == cartools::TapOutcome::Ignored ? moves : moves - 1);
    EXPECT_EQ(Count(engine::HapticImpulse::Heavy),
              predicted == cartools::TapOutcome::Crashes ? crashes + 1 : crashes);
    if (predicted == cartools::TapOutcome::Escapes) return;
    EXPECT_NEAR(car.transform().position().x, model.cars[index].parked.centre.x, 0.05);
    EXPECT_NEAR(car.transform().position().z, model.cars[index].parked.centre.z, 0.05);
  }

  // Presses every car that the model says cannot leave the full board yet; returns how many.
  int PressBlockedCars(const cartools::CarLevelModel& model) {
    const cartools::TapRules rules(model);
    int pressed = 0;
    for (size_t i = 0; i < model.cars.size(); ++i) {
      const cartools::TapOutcome predicted =
          rules.Tap(cartools::AllCars(model.cars.size()), static_cast<int>(i));
      if (predicted == cartools::TapOutcome::Escapes) continue;
      PressAndCompare(model, i, predicted);
      ++pressed;
    }
    return pressed;
  }
};

class HandLaidBoard : public SolvedCarLevel,
                      public ::testing::WithParamInterface<cartools_test::TapCase> {};

TEST_P(HandLaidBoard, TapDoesInTheGameWhatTheModelSays) {
  const cartools_test::TapCase& c = GetParam();
  const std::string json = cartools::WriteCarLevel(c.layout);
  const cartools::CarLevelModel model = cartools::ParseCarLevel(json, c.what);
  Asset("levels/test/board.prefab", json);
  PlayTemplate("levels/test/board.prefab");
  PressAndCompare(model, static_cast<size_t>(c.car), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Boards, HandLaidBoard, ::testing::ValuesIn(cartools_test::TapBoards()),
                         [](const auto& info) { return cartools_test::TestName(info.param); });

// The shipped levels' blocked first taps (the front-door scenario wins each with the solver's
// order): every car the model says cannot leave the full board does in the game what it says.
class ShippedLevelBlockedCars : public SolvedCarLevel,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedLevelBlockedCars, BehaveAsTheModelPredicts) {
  const std::string asset = GetParam();
  const cartools::CarLevelModel model =
      cartools::LoadCarLevel(std::string(VELTRANE_ASSETS_DIR) + "/" + asset);
  const cartools::Difficulty difficulty = cartools::Measure(model);
  PlayTemplate(asset);
  const int pressed = PressBlockedCars(model);
  EXPECT_GT(pressed, 0) << "no blocked car was pressed";
  EXPECT_EQ(pressed, difficulty.wrongFirstTaps + difficulty.stuckFirstTaps);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelBlockedCars, ::testing::ValuesIn(kShippedCarLevels),
                         [](const auto& info) { return ShippedLevelName(info.param); });

// The hand-laid grid boards (long cars, every heading, walls): every first tap that does not free
// a car does in the game what the model says, and then the solver's order clears the board.
class HandLaidGridBoard : public SolvedCarLevel,
                          public ::testing::WithParamInterface<cartools_test::GridCase> {};

TEST_P(HandLaidGridBoard, PlaysAsTheModelSays) {
  const cartools_test::GridCase& c = GetParam();
  const std::string json = cartools::WriteGridBoard(c.board);
  const cartools::CarLevelModel model = cartools::ParseCarLevel(json, c.what);
  Asset("levels/test/grid.prefab", json);
  PlayTemplate("levels/test/grid.prefab");
  EXPECT_EQ(PressBlockedCars(model), c.wrong + c.stuck);
  if (c.par < 0) return;
  PlaySolution(model, cartools::Solve(model));
}

INSTANTIATE_TEST_SUITE_P(Boards, HandLaidGridBoard, ::testing::ValuesIn(cartools_test::GridCases()),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct GeneratedCase {
  uint64_t seed;
  int cars, minDepth, minWrong;
};
void PrintTo(const GeneratedCase& c, std::ostream* os) {
  *os << "seed " << c.seed << ", " << c.cars << " cars";
}

cartools::GeneratedLevel Generate(const GeneratedCase& c) {
  cartools::GeneratorOptions options;
  options.seed = c.seed;
  options.cars = c.cars;
  options.minDepth = c.minDepth;
  options.minWrongFirstTaps = c.minWrong;
  return cartools::GenerateCarLevel(options);
}

class GeneratedLevelSolution : public SolvedCarLevel,
                               public ::testing::WithParamInterface<GeneratedCase> {};

TEST_P(GeneratedLevelSolution, LoadsAndWinsInTheGame) {
  const cartools::GeneratedLevel level = Generate(GetParam());
  EXPECT_GE(level.solution.depth, GetParam().minDepth);
  Asset("levels/test/generated.prefab", level.json);
  PlayTemplate("levels/test/generated.prefab");
  PlaySolution(level.model, level.solution);
}

TEST_P(GeneratedLevelSolution, BlockedCarsBehaveAsTheModelPredicts) {
  const cartools::GeneratedLevel level = Generate(GetParam());
  Asset("levels/test/generated.prefab", level.json);
  PlayTemplate("levels/test/generated.prefab");
  EXPECT_EQ(PressBlockedCars(level.model),
            level.difficulty.wrongFirstTaps + level.difficulty.stuckFirstTaps);
}

// From a gentle board to a full portrait board of thirty cars, long ones among them.
INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedLevelSolution,
                         ::testing::Values(GeneratedCase{1, 3, 2, 1}, GeneratedCase{2, 8, 3, 3},
                                           GeneratedCase{3, 20, 6, 8},
                                           GeneratedCase{42, 30, 10, 14}),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

}  // namespace
}  // namespace cars_test
