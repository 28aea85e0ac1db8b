// A booted headless game playing one car-escape level: a template written by the test (or a
// shipped one), the real manager scene, bus, currencies and HUD labels.
#pragma once

#include "CarLevelJson.h"
#include "core/events/EventArgs.h"
#include "gameplay/cars/IngameManager.h"
#include "gameplay/cars/LevelController.h"
#include "gameplay/cars/VehicleController.h"
#include "platform/haptics/Haptics.h"
#include "support/GameFixture.h"

#include <string>

namespace cars_test {

// Counts the level results raised on the bus.
struct ResultWatcher {
  int fails = 0;
  int successes = 0;
  void OnFail(Veltrane::Managers::Events::EventArgs*) { ++fails; }
  void OnSuccess(Veltrane::Managers::Events::EventArgs*) { ++successes; }
};

class CarsTest : public testing_support::GameTest {
 protected:
  // Boots the game with a catalogue of this one template and waits until the level has started.
  void Play(const LevelSpec& spec);
  void PlayTemplate(const std::string& assetPath);

  VehicleController& Car(int n) const;
  engine::SplineFollower& Follower(int n) const { return *Car(n)._follower; }
  IngameManager& Moves() const { return *IngameManager::Instance(); }
  LevelController& Level() const { return *LevelController::Instance(); }
  std::string LeftMoves() const;
  std::string EarnCurrency() const;
  int Coins() const;
  int Count(engine::HapticImpulse impulse) const;

  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  ResultWatcher results;
  engine::HapticsRecorder haptics;
};

}  // namespace cars_test
