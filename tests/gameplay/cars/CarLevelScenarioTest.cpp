// Plays each shipped car-escape level through the front door: the level is booted from the
// manager scene and every car is pressed at its screen point in a winning order.
#include "CarsFixture.h"

#include <ostream>

#include "core/events/EventRunner.h"
#include "platform/object/GameObject.h"

namespace cars_test {
namespace {

struct ShippedLevel {
  const char* asset;
  std::vector<int> order;  // cars, by number, in a winning order
};
void PrintTo(const ShippedLevel& c, std::ostream* os) {
  *os << c.asset;
}

class ShippedCarLevel : public CarsTest, public ::testing::WithParamInterface<ShippedLevel> {};

TEST_P(ShippedCarLevel, IsWonByPressingItsCarsInOrderWithoutACrash) {
  const ShippedLevel& level = GetParam();
  PlayTemplate(level.asset);
  const int cars = static_cast<int>(level.order.size());
  ASSERT_EQ(Level().cars.size(), level.order.size());
  ASSERT_EQ(LeftMoves(), std::to_string(cars + 4));
  const int coinsBefore = Coins();

  for (int n : level.order) {
    PressAt(Car(n).transform().position());
    ASSERT_TRUE(StepUntil([&] { return !Car(n).gameObject().activeSelf(); }, 240))
        << "car " << n << " did not escape";
  }

  EXPECT_EQ(Count(engine::HapticImpulse::Heavy), 0);  // no car crashed
  EXPECT_EQ(results.successes, 1);
  EXPECT_EQ(results.fails, 0);
  EXPECT_EQ(LeftMoves(), "4");
  EXPECT_EQ(EarnCurrency(), std::to_string(Coins() - coinsBefore));
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedCarLevel,
                         ::testing::Values(ShippedLevel{"levels/cars/001.prefab", {2, 1, 3}},
                                           ShippedLevel{"levels/cars/002.prefab", {3, 2, 1, 4}},
                                           ShippedLevel{"levels/cars/003.prefab", {3, 4, 2, 1, 5}},
                                           ShippedLevel{"levels/cars/004.prefab", {1, 4, 2, 3}}),
                         [](const auto& info) {
                           std::string name = info.param.asset;
                           return "Level" + name.substr(name.size() - 10, 3);
                         });

TEST_F(CarsTest, PressingABlockedCarFirstCrashesItAndCostsAMove) {
  PlayTemplate("levels/cars/001.prefab");
  PressAt(Car(1).transform().position());  // car 2 stands in its lane
  ASSERT_TRUE(StepUntil([&] { return Count(engine::HapticImpulse::Heavy) > 0; }, 60));
  EXPECT_TRUE(Car(1).FrontFX->isPlaying());
  EXPECT_EQ(LeftMoves(), "6");
}

TEST_F(CarsTest, AfterAWinTheNextLevelStartsWithItsOwnCarsAndBudget) {
  Boot();  // the shipped catalogue: a fresh store starts at its first level
  ASSERT_TRUE(WaitForLevel());
  for (int n : {2, 1, 3}) {
    PressAt(Car(n).transform().position());
    ASSERT_TRUE(StepUntil([&] { return !Car(n).gameObject().activeSelf(); }, 240));
  }
  watcher.started = 0;
  watcher.loaderLeft = 0;
  Veltrane::Managers::Events::EventRunner::LevelFinish();  // as the win panel's next button
  ASSERT_TRUE(WaitForLevel());

  EXPECT_EQ(Level().gameObject().name(), "Cars 002(Clone)");
  EXPECT_EQ(Level().cars.size(), 4u);
  EXPECT_EQ(Moves().NumberOfMove, 8);
  EXPECT_EQ(LeftMoves(), "8");
}

}  // namespace
}  // namespace cars_test
