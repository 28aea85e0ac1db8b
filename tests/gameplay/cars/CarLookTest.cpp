// The car kit's look and feel is for the eye only: with "reduce motion" set nothing squashes,
// shakes, smokes or bursts, and either way a car's drive, crash, pause and roll back take the same
// frames and pass the same places, as the rules time them.
#include "CarsFixture.h"
#include "camera/CameraShake.h"
#include "cars/CarLevelReader.h"
#include "cars/TapRules.h"
#include "core/MainManager.h"
#include "core/events/EventRunner.h"
#include "effects/WinCelebration.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/ParticleSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace cars_test {
namespace {

// A shipped level with a car that drives into another at its first tap.
constexpr const char* kLevel = "levels/cars/002.prefab";

// The first car of the level that the tools' model says crashes at the first tap.
std::string CrashingCar() {
  const cartools::CarLevelModel model =
      cartools::LoadCarLevel(std::string(VELTRANE_ASSETS_DIR) + "/" + kLevel);
  const cartools::TapRules rules(model);
  for (size_t i = 0; i < model.cars.size(); ++i)
    if (rules.Tap(cartools::AllCars(model.cars.size()), static_cast<int>(i)) ==
        cartools::TapOutcome::Crashes)
      return model.cars[i].name;
  return {};
}

// One tap's course, frame by frame, and how much of the look moved meanwhile.
struct Course {
  engine::Vector3 parked{0, 0, 0};
  std::vector<engine::Vector3> positions;
  std::vector<bool> driving;
  float bodyScaleChange = 0, bodyMove = 0, cameraShake = 0;
  int smoke = 0, sparks = 0;
};

class CarLookTest : public CarsTest {
 protected:
  // The settings' reduce-motion switch, as the settings panel sets it.
  void ReduceMotion(bool on) {
    Veltrane::Managers::MainManager::Instance()->SettingsManager()->SetReduceMotion(on);
  }
  // Taps a car that drives into another, stops, waits and rolls back to where it parked; records
  // until it stands there again.
  Course CrashAndRollBack() {
    const std::string name = CrashingCar();
    EXPECT_FALSE(name.empty()) << "no car of " << kLevel << " crashes";
    VehicleController& car = Car(std::stoi(name.substr(4)));
    engine::Transform& body = *car.gameObject().transform().Find("Body");
    const engine::Vector3 restScale = body.localScale(), restPosition = body.localPosition();
    const CameraShake* shake = CameraShake::Main();
    Course c;
    c.parked = car.transform().position();
    TapWorld(car.transform().position());
    for (int frame = 0; frame < 240; ++frame) {
      c.positions.push_back(car.transform().position());
      c.driving.push_back(!car.standing());
      c.bodyScaleChange = std::max(c.bodyScaleChange, glm::length(body.localScale() - restScale));
      c.bodyMove = std::max(c.bodyMove, glm::length(body.localPosition() - restPosition));
      if (shake) c.cameraShake = std::max(c.cameraShake, glm::length(shake->applied()));
      c.smoke = std::max(c.smoke, car.exhaustFX->particleCount());
      c.sparks = std::max(c.sparks, car.FrontFX->particleCount());
      Step();
    }
    return c;
  }
};

TEST_F(CarLookTest, ReducedMotionStillsTheEffectsAndKeepsTheTimings) {
  // Each course in a fresh game, so both taps meet the physics steps at the same moment.
  PlayTemplate(kLevel);
  ReduceMotion(false);
  const Course lively = CrashAndRollBack();
  TearDown();
  SetUp();
  PlayTemplate(kLevel);
  ReduceMotion(true);
  const Course still = CrashAndRollBack();

  EXPECT_GT(lively.bodyScaleChange, 0.02f) << "no squash";
  EXPECT_GT(lively.bodyMove, 0.02f) << "no recoil";
  EXPECT_GT(lively.cameraShake, 0.01f) << "no camera shake";
  EXPECT_GT(lively.smoke, 0) << "no exhaust smoke";
  EXPECT_GT(lively.sparks, 0) << "no crash sparks";
  EXPECT_EQ(still.bodyScaleChange, 0.f);
  EXPECT_EQ(still.bodyMove, 0.f);
  EXPECT_EQ(still.cameraShake, 0.f);
  EXPECT_EQ(still.smoke, 0);
  EXPECT_EQ(still.sparks, 0);

  // Drive, crash, 0.2 s pause, roll back, park: the same frames both times.
  ASSERT_EQ(lively.driving, still.driving);
  const auto runs = [](const std::vector<bool>& d) {
    int changes = 0;
    for (size_t i = 1; i < d.size(); ++i) changes += d[i] != d[i - 1];
    return changes;
  };
  EXPECT_EQ(runs(lively.driving), 3) << "drive, stop, roll back, park";
  EXPECT_FALSE(lively.driving.back()) << "the car did not settle within the frames watched";
  for (size_t i = 0; i < lively.positions.size(); ++i)
    ASSERT_LT(glm::length(lively.positions[i] - still.positions[i]), 1e-5f) << "frame " << i;
  EXPECT_LT(glm::length(still.positions.back() - lively.parked), 1e-3f) << "back where it parked";
}

TEST_F(CarLookTest, AWinCelebratesUnlessMotionIsReduced) {
  PlayTemplate(kLevel);
  WinCelebration* party = engine::FindObjectOfType<WinCelebration>();
  ASSERT_NE(party, nullptr);
  auto burst = [&] {
    int n = party->coins->particleCount();
    for (const auto& cannon : party->confetti) n += cannon->particleCount();
    return n;
  };
  Veltrane::Managers::Events::EventRunner::LevelSuccess();
  Step(10);
  EXPECT_GT(party->coins->particleCount(), 0);
  for (const auto& cannon : party->confetti) EXPECT_GT(cannon->particleCount(), 0);

  party->coins->Stop(true, engine::ParticleStop::StopEmittingAndClear);
  for (const auto& cannon : party->confetti)
    cannon->Stop(true, engine::ParticleStop::StopEmittingAndClear);
  ReduceMotion(true);
  party->Celebrate();
  Step(10);
  EXPECT_EQ(burst(), 0);
}

}  // namespace
}  // namespace cars_test
