// The shared car kit: a change of a kit template reaches a shipped level in the game and in the
// level tools alike, cars take their colours from the level, and the long car plays as the model
// predicts.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

#include "cars/CarLevelReader.h"
#include "cars/CarLevelWriter.h"
#include "cars/CarSolver.h"
#include "cars/GridBoard.h"
#include "gameplay/cars/CarPaint.h"
#include "gameplay/cars/CarsFixture.h"
#include "platform/render/Material.h"
#include "support/TempFolder.h"

namespace cars_test {
namespace {

class CarKit : public CarsTest {
 protected:
  // Presses a car and waits until what it started is over.
  void Press(int n) {
    TapWorld(Car(n).transform().position());
    StepSeconds(3);
  }
};

TEST_F(CarKit, AChangeOfTheKitReachesAShippedLevelInTheGameAndTheTools) {
  // Probes three times as long: a car now sees a car parked a cell or two ahead of it.
  const std::filesystem::path kit = assets.path() / "kits/cars/Car2.prefab";
  std::string text = testing_support::ReadFile(kit);
  for (size_t at; (at = text.find("\"range\": 0.5")) != std::string::npos;)
    text.replace(at, 12, "\"range\": 1.5");
  assets.Write("kits/cars/Car2.prefab", text);

  // The first shipped level with a short car whose first tap the longer probes turn from an
  // escape or a crash into a reverse, read by the tools with the kit as shipped and as changed.
  std::string asset;
  size_t car = 0;
  cartools::TapOutcome before{}, after{};
  for (int n = 1; n <= 60 && asset.empty(); ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/cars/%03d.prefab", n);
    const std::string level = (assets.path() / name).string();
    ASSERT_EQ(cartools::AssetsRootOf(level), assets.path().string());
    const cartools::CarLevelModel shipped =
        cartools::LoadCarLevel(std::string(VELTRANE_ASSETS_DIR) + "/" + name, VELTRANE_ASSETS_DIR);
    const cartools::CarLevelModel changed = cartools::LoadCarLevel(level);
    const cartools::TapRules was(shipped), is(changed);
    const cartools::CarSet all = cartools::AllCars(changed.cars.size());
    for (size_t i = 0; i < changed.cars.size() && asset.empty(); ++i) {
      if (changed.cars[i].front.empty() || changed.cars[i].front[0].range != 1.5f) continue;
      before = was.Tap(all, static_cast<int>(i));
      after = is.Tap(all, static_cast<int>(i));
      if (before != after && after == cartools::TapOutcome::Reverses) {
        asset = name;
        car = i;
      }
    }
  }
  ASSERT_FALSE(asset.empty()) << "no shipped level has a car the longer probes stop";

  PlayTemplate(asset);
  const int n = static_cast<int>(car) + 1;
  EXPECT_FLOAT_EQ(Car(n).FrontBumper->range, 1.5f);
  EXPECT_FLOAT_EQ(Car(n).RearBumper->range, 1.5f);
  const engine::Vector3 parked = Car(n).transform().position();
  const int moves = Moves().NumberOfMove;
  Press(n);  // with the shipped kit this car drives off (or crashes); now it backs up
  EXPECT_TRUE(Car(n).gameObject().activeSelf()) << asset << " car " << n;
  EXPECT_EQ(Count(engine::HapticImpulse::Heavy), 0);
  EXPECT_EQ(Moves().NumberOfMove, moves - 1);
  EXPECT_NEAR(Car(n).transform().position().x, parked.x, 1e-3);
  EXPECT_NEAR(Car(n).transform().position().z, parked.z, 1e-3);
}

TEST_F(CarKit, EachCarWearsTheColourItsLevelGives) {
  PlayTemplate("levels/cars/009.prefab");
  const nlohmann::json level =
      nlohmann::json::parse(testing_support::ReadFile(assets.path() / "levels/cars/009.prefab"));
  const engine::Color kitColour{0.94f, 0.36f, 0.36f, 1};
  int otherThanTheKits = 0;
  for (const nlohmann::json& object : level["objects"]) {
    if (!object.contains("overrides") || !object["overrides"].contains("car")) continue;
    SCOPED_TRACE(object["name"].get<std::string>());
    const std::vector<float> rgba =
        object["overrides"]["car"]["components"]["CarPaint"]["color"].get<std::vector<float>>();
    const engine::Color given{rgba.at(0), rgba.at(1), rgba.at(2), rgba.at(3)};
    const int n = std::stoi(object["name"].get<std::string>().substr(4));
    CarPaint* paint = Car(n).gameObject().GetComponent<CarPaint>();
    ASSERT_NE(paint, nullptr);
    ASSERT_EQ(paint->renderers.size(), 1u);
    engine::MeshRenderer& body = *paint->renderers[0];
    EXPECT_EQ(body.drawMaterial(0)->color(), given);
    // The body asset all cars share keeps the kit's colour.
    EXPECT_EQ(body.sharedMaterial()->color(), kitColour);
    otherThanTheKits += !(given == kitColour);
  }
  EXPECT_GT(otherThanTheKits, 0);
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

// The generator predicts a board from its cells alone (GridMeasure.h) and the game plays the kit:
// the kit's cars must be as long and wide as the cells assume, and their probes must reach past
// the gap to a car in the next cell but never to one a cell further.
TEST(CarKitGeometry, CarsMeasureWhatTheGridAssumes) {
  for (int cells : {2, 3}) {
    SCOPED_TRACE(std::to_string(cells) + " cells");
    const cartools::GridBoard board{"", 1, 4, {{{0, 0}, cartools::Heading::North, cells}}, {}};
    const cartools::ModelCar car =
        cartools::ParseCarLevel(cartools::WriteGridBoard(board), "one car").cars.at(0);
    EXPECT_NEAR(2 * car.halfAlong, cartools::CarLength(cells), 1e-4);
    EXPECT_NEAR(2 * car.halfAcross, cartools::kCarWidth, 1e-4);
    const float noseToTail = cartools::kGridCell * static_cast<float>(cells) - 2 * car.halfAlong;
    const float toCrossingCar = (cartools::kGridCell - 2 * car.halfAcross) / 2 + noseToTail / 2;
    for (const auto* probe : {&car.front, &car.rear}) {
      ASSERT_EQ(probe->size(), 2u);
      for (const cartools::ProbeRay& ray : *probe) {
        const float along = (ray.origin.x - car.parked.centre.x) * ray.direction.x +
                            (ray.origin.z - car.parked.centre.z) * ray.direction.z;
        EXPECT_NEAR(car.halfAlong - along, 0.3f, 1e-4);  // 0.3 inside the car's end
        const float pastTheEnd = ray.range - (car.halfAlong - along);
        EXPECT_GT(pastTheEnd, std::max(noseToTail, toCrossingCar) + 0.05f);
        EXPECT_LT(pastTheEnd, noseToTail + cartools::kGridCell - 0.05f);
      }
    }
  }
}

TEST(CarLevelWriter, RefusesACarLengthTheKitLacks) {
  EXPECT_THROW(cartools::WriteCarLevel({"", {{0, 0, cartools::Heading::North, 4}}, {}}),
               std::invalid_argument);
}

TEST(CarLevelWriter, RefusesABoardSizeOnOneSideOnlyOrNotPositive) {
  for (const auto& [width, depth] : {std::pair{5.f, 0.f}, std::pair{0.f, 5.f}, std::pair{-1.f, 5.f},
                                     std::pair{5.f, std::nanf("")}}) {
    cartools::Layout layout{"", {{0, 0, cartools::Heading::North, 2}}, {}};
    layout.boardWidth = width;
    layout.boardDepth = depth;
    EXPECT_THROW(cartools::WriteCarLevel(layout), std::invalid_argument) << width << " x " << depth;
  }
}

}  // namespace
}  // namespace cars_test
