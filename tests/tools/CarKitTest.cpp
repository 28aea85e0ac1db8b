// The shared car kit: a change of a kit template reaches a shipped level in the game and in the
// level tools alike, cars take their colours from the level, and the long car plays as the model
// predicts.
#include <fstream>
#include <sstream>

#include "cars/CarLevelReader.h"
#include "cars/CarLevelWriter.h"
#include "cars/CarSolver.h"
#include "gameplay/cars/CarPaint.h"
#include "gameplay/cars/CarsFixture.h"
#include "platform/render/Material.h"

namespace cars_test {
namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class CarKit : public CarsTest {
 protected:
  // Presses a car and waits until what it started is over.
  void Press(int n) {
    PressAt(Car(n).transform().position());
    StepSeconds(3);
  }
};

TEST_F(CarKit, AChangeOfTheKitReachesAShippedLevelInTheGameAndTheTools) {
  // Longer probes: in level 001 car 1 now sees car 2 parked 0.6 ahead of its bumper.
  const std::filesystem::path kit = assets.path() / "kits/cars/Car2.prefab";
  std::string text = Read(kit);
  for (size_t at; (at = text.find("\"range\": 0.5")) != std::string::npos;)
    text.replace(at, 12, "\"range\": 1.0");
  assets.Write("kits/cars/Car2.prefab", text);

  const std::string level = (assets.path() / "levels/cars/001.prefab").string();
  ASSERT_EQ(cartools::AssetsRootOf(level), assets.path().string());
  const cartools::CarLevelModel model = cartools::LoadCarLevel(level);
  ASSERT_EQ(model.cars[0].front.size(), 2u);
  EXPECT_FLOAT_EQ(model.cars[0].front[0].range, 1.f);
  const cartools::TapRules rules(model);
  EXPECT_EQ(rules.Tap(cartools::AllCars(3), 0), cartools::TapOutcome::Reverses);

  PlayTemplate("levels/cars/001.prefab");
  for (int n = 1; n <= 3; ++n) {
    EXPECT_FLOAT_EQ(Car(n).FrontBumper->range, 1.f);
    EXPECT_FLOAT_EQ(Car(n).RearBumper->range, 1.f);
  }
  const engine::Vector3 parked = Car(1).transform().position();
  Press(1);  // with the shipped kit this car drives into car 2 and crashes
  EXPECT_EQ(Count(engine::HapticImpulse::Heavy), 0);
  EXPECT_EQ(LeftMoves(), "6");
  EXPECT_NEAR(Car(1).transform().position().z, parked.z, 1e-3);
}

TEST_F(CarKit, EachCarWearsTheColourItsLevelGives) {
  PlayTemplate("levels/cars/001.prefab");
  const engine::Color blue{0.2f, 0.45f, 0.85f, 1};
  CarPaint* paint = Car(2).gameObject().GetComponent<CarPaint>();
  ASSERT_NE(paint, nullptr);
  ASSERT_EQ(paint->renderers.size(), 1u);
  engine::MeshRenderer& body = *paint->renderers[0];
  EXPECT_EQ(body.drawMaterial(0)->color(), blue);
  // The body asset all cars share keeps the kit's colour.
  EXPECT_EQ(body.sharedMaterial()->color(), (engine::Color{0.85f, 0.2f, 0.18f, 1}));
  EXPECT_EQ(Car(1).gameObject().GetComponent<CarPaint>()->renderers[0]->drawMaterial(0)->color(),
            body.sharedMaterial()->color());
}

TEST_F(CarKit, ALongCarQueuedBehindAShortOneWaitsForIt) {
  // A three-cell car 0.1 behind a two-cell one in the same lane, and a long car parked across
  // that lane further ahead.
  const cartools::Layout layout{"Long cars",
                                {{0.475f, 0, cartools::Heading::North, 2},
                                 {0.475f, -2.375f, cartools::Heading::North, 3},
                                 {1.425f, 4.275f, cartools::Heading::West, 3}},
                                {}};
  const std::string json = cartools::WriteCarLevel(layout);
  const cartools::CarLevelModel model = cartools::ParseCarLevel(json, "long cars");
  EXPECT_FLOAT_EQ(model.cars[1].halfAlong, 1.375f);
  const cartools::TapRules rules(model);
  EXPECT_EQ(rules.Tap(cartools::AllCars(3), 1), cartools::TapOutcome::Reverses);
  EXPECT_EQ(rules.Tap(cartools::AllCars(3), 0), cartools::TapOutcome::Crashes);
  const cartools::Solution solution = cartools::Solve(model);
  ASSERT_TRUE(solution.solved);
  EXPECT_EQ(cartools::Describe(model, solution), "car-3 car-1 car-2");

  Asset("levels/test/long.prefab", json);
  PlayTemplate("levels/test/long.prefab");
  Press(2);  // reverses: it cannot go behind where it parked, and the move is spent
  EXPECT_TRUE(Car(2).gameObject().activeSelf());
  EXPECT_NEAR(Car(2).transform().position().z, -2.375, 1e-3);
  EXPECT_EQ(Moves().NumberOfMove, 6);
  EXPECT_EQ(Count(engine::HapticImpulse::Heavy), 0);
  for (int index : solution.taps) {
    Press(index + 1);
    EXPECT_FALSE(Car(index + 1).gameObject().activeSelf()) << model.cars[index].id;
  }
  EXPECT_EQ(Count(engine::HapticImpulse::Heavy), 0);
  EXPECT_EQ(results.successes, 1);
}

TEST(CarLevelWriter, RefusesACarLengthTheKitLacks) {
  EXPECT_THROW(cartools::WriteCarLevel({"", {{0, 0, cartools::Heading::North, 4}}, {}}),
               std::invalid_argument);
}

}  // namespace
}  // namespace cars_test
