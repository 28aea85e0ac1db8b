// Plays each shipped car-escape level through the front door: the level is booted from the
// manager scene and every car is pressed at its screen point in the solver's winning order.
#include "CarsFixture.h"
#include "ShippedCarLevels.h"

#include <stdexcept>
#include <string>

#include "cars/CarSolver.h"
#include "core/events/EventRunner.h"
#include "platform/object/GameObject.h"

namespace cars_test {
namespace {

// The shipped level's cars, by number ("Car 3" is 3), in the solver's winning order.
std::vector<int> WinningOrder(const std::string& asset) {
  const cartools::CarLevelModel model =
      cartools::LoadCarLevel(std::string(VELTRANE_ASSETS_DIR) + "/" + asset);
  const cartools::Solution solution = cartools::Solve(model);
  std::vector<int> order;
  for (int index : solution.taps) order.push_back(std::stoi(model.cars[index].name.substr(4)));
  return order;
}

class ShippedCarLevel : public CarsTest, public ::testing::WithParamInterface<const char*> {
 protected:
  VehicleController& Named(const std::string& name) {
    for (VehicleController* car : engine::FindObjectsOfType<VehicleController>(true))
      if (car->name() == name) return *car;
    throw std::runtime_error("no " + name + " in the level");
  }
};

// The solver's order, pressed at the cars' screen points: every car leaves without a crash, the
// HUD counts the budget down to the four spare moves and shows the coins the win earned.
TEST_P(ShippedCarLevel, IsWonByPressingTheSolversOrderWithoutACrash) {
  const std::string asset = GetParam();
  const cartools::CarLevelModel model =
      cartools::LoadCarLevel(std::string(VELTRANE_ASSETS_DIR) + "/" + asset);
  const cartools::Solution solution = cartools::Solve(model);
  ASSERT_TRUE(solution.solved);
  ASSERT_EQ(solution.taps.size(), model.cars.size());
  PlayTemplate(asset);
  const int cars = static_cast<int>(model.cars.size());
  ASSERT_EQ(Level().cars.size(), model.cars.size());
  ASSERT_EQ(LeftMoves(), std::to_string(cars + 4));
  const int coinsBefore = Coins();

  for (int index : solution.taps) {
    VehicleController& car = Named(model.cars[static_cast<size_t>(index)].name);
    TapWorld(car.transform().position());
    ASSERT_TRUE(StepUntil([&] { return !car.gameObject().activeSelf(); }, 240))
        << car.name() << " did not escape";
  }

  EXPECT_EQ(Count(engine::HapticImpulse::Heavy), 0);  // no car crashed
  EXPECT_EQ(results.successes, 1);
  EXPECT_EQ(results.fails, 0);
  EXPECT_EQ(LeftMoves(), "4");
  EXPECT_EQ(EarnCurrency(), std::to_string(Coins() - coinsBefore));
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedCarLevel, ::testing::ValuesIn(kShippedCarLevels),
                         [](const auto& info) { return ShippedLevelName(info.param); });

TEST_F(CarsTest, PressingABlockedCarFirstCrashesItAndCostsAMove) {
  // Car 2 stands in car 1's lane, 1.5 ahead of its nose; car 3 drives off to the side.
  Play({{{0, 0, 0, 14}, {0, 2.4f, 0, 14}, {3, 0, -14, 0}}});
  TapWorld(Car(1).transform().position());
  ASSERT_TRUE(StepUntil([&] { return Count(engine::HapticImpulse::Heavy) > 0; }, 60));
  EXPECT_TRUE(Car(1).FrontFX->isPlaying());
  EXPECT_EQ(LeftMoves(), "6");
}

TEST_F(CarsTest, AfterAWinTheNextLevelStartsWithItsOwnCarsAndBudget) {
  Boot();  // the shipped catalogue: a fresh store starts at its first level
  ASSERT_TRUE(WaitForLevel());
  for (int n : WinningOrder("levels/cars/001.prefab")) {
    TapWorld(Car(n).transform().position());
    ASSERT_TRUE(StepUntil([&] { return !Car(n).gameObject().activeSelf(); }, 240));
  }
  watcher.started = 0;
  watcher.loaderLeft = 0;
  Veltrane::Managers::Events::EventRunner::LevelFinish();  // as the win panel's next button
  ASSERT_TRUE(WaitForLevel());

  const size_t cars = WinningOrder("levels/cars/002.prefab").size();
  EXPECT_EQ(Level().gameObject().name(), "Cars 002(Clone)");
  EXPECT_EQ(Level().cars.size(), cars);
  EXPECT_EQ(Moves().NumberOfMove, static_cast<int>(cars) + 4);
  EXPECT_EQ(LeftMoves(), std::to_string(cars + 4));
}

}  // namespace
}  // namespace cars_test
