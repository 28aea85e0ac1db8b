// What a tap on a parked car does, by the game's rules, for any set of cars still on the board.
#pragma once

#include <cstdint>
#include <vector>

#include "cars/CarLevelModel.h"

namespace cartools {

using CarSet = uint64_t;  // bit i: car i of the model is still on the board

inline CarSet AllCars(size_t count) {
  return count >= 64 ? ~CarSet{0} : (CarSet{1} << count) - 1;
}

enum class TapOutcome {
  Escapes,   // front probe clear and nothing in the way to the path's end
  Crashes,   // front probe clear, but the car touches a car or a wall and rolls back to its start
  Reverses,  // front probe sees a car, rear probe clear: it backs up against its start, a move
             // spent
  Ignored,   // both probes see a car: nothing happens, no move spent
};

const char* ToString(TapOutcome outcome);

// The level's geometry worked out once: which cars and walls lie in each car's way, and which cars
// each probe can see. Every board state is then answered with a few bit operations.
//
// A probe ray is blocked by the nearest car it meets unless a collider that is not a car comes
// first, so each probe reduces to a fixed set of cars: those its rays meet before anything else.
// A car therefore leaves exactly when none of its `Blockers` is still on the board and no wall
// stands in its way; removing cars never turns an escape into anything else.
class TapRules {
 public:
  explicit TapRules(const CarLevelModel& model);

  TapOutcome Tap(CarSet onBoard, int car) const;
  size_t carCount() const { return cars_.size(); }

  // The cars that must be gone before `car` can leave: the cars in its way out and the cars its
  // front probe sees.
  CarSet Blockers(int car) const { return cars_[car].inTheWay | cars_[car].frontSees; }
  // A wall stands in the car's way out: it can never leave.
  bool Walled(int car) const { return cars_[car].wallInTheWay; }

 private:
  struct Car {
    CarSet inTheWay = 0;  // parked cars the car would touch on its way out
    bool wallInTheWay = false;
    CarSet frontSees = 0, rearSees = 0;  // cars a probe ray meets before any other collider
  };

  std::vector<Car> cars_;
};

}  // namespace cartools
