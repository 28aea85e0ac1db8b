// CarLevelPlayer: plays a car-escape level as the solver says. It reads the level the game placed
// (the game's own loaded copy of its file) with the level tools' reader, asks the solver for the
// order of escapes, and taps each car at its place on the screen once every car in its way has
// left the board. Every car must drive off at its tap and leave without touching anything; a car
// that backs up, crashes, moves untapped or does not leave is a fault of the level or of the game,
// and is reported.
//
// It taps as a quick player does, without waiting for one car to be gone before tapping the next,
// but only where the solver's model still holds: the model knows a board of parked cars, so a car
// is tapped only when the way it will sweep to the end of its path lies clear of the way every car
// still driving has left to sweep. Two cars then never meet, and each tap does what the model says
// it does on the board that is left.
#pragma once

#include "bot/LevelPlayer.h"
#include "cars/CarLevelModel.h"
#include "cars/TapRules.h"
#include "gameplay/cars/VehicleController.h"
#include "platform/object/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace veltrane::bot {

class CarLevelPlayer final : public LevelPlayer {
 public:
  // A car level: its root carries the level controller.
  static bool Plays(const LevelInPlay& level);

  std::string Begin(const LevelInPlay& level) override;
  void AfterFrame(Finger& finger) override;

  int taps() const override { return taps_; }
  int par() const override { return par_; }
  int cleared() const override { return left_; }
  // The solver's order of the level's cars, by their index in the level controller's list.
  const std::vector<int>& order() const { return order_; }

 private:
  // A tapped car that has not left may be tapped again once it stands at its start; after this
  // many taps it is left where it is.
  static constexpr int kMaxTapsPerCar = 3;
  // Room kept around the way a car sweeps, against a contact reported a hair before two boxes
  // touch.
  static constexpr float kClearance = 0.05f;
  // Seconds a car may take beyond its drive to the end of its path before it counts as stuck.
  static constexpr double kLeaveMargin = 2.0;

  enum class State {
    Parked,      // waiting for its turn
    Tapped,      // the tap is on its way through the input
    Driving,     // off along its path
    Left,        // gone from the board
    Recovering,  // it did not leave; waiting until it stands at its start again
    GivenUp,     // tapped kMaxTapsPerCar times without leaving
  };
  struct Car {
    engine::Ref<VehicleController> live;
    bool straight = false;    // its path is one straight line (the way generated levels run)
    cartools::FlatBox sweep;  // what it covers from where it parks to the end of its path
    State state = State::Parked;
    int tapsGiven = 0;
    int64_t pressFrame = 0;
    int movesBefore = 0;
    double drivingSince = 0;
    double driveSeconds = 0;  // along its whole path at the drive speed
  };

  bool Ready(size_t car) const;
  bool ClearOfTheDriving(size_t car) const;
  void Tap(size_t car, Finger& finger);
  void Watch(size_t car);
  std::string Name(size_t car) const;

  engine::Engine* engine_ = nullptr;
  cartools::CarLevelModel model_;
  std::unique_ptr<cartools::TapRules> rules_;
  std::vector<int> order_;
  std::vector<Car> cars_;  // by index in the model (the level controller's order)
  int taps_ = 0, left_ = 0, par_ = 0;
};

}  // namespace veltrane::bot
