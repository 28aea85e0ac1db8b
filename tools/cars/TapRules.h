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

// The level's geometry worked out once: which cars and walls lie in each car's way, and what each
// probe ray meets, nearest first. Every board state is then answered with a few bit operations.
class TapRules {
 public:
  explicit TapRules(const CarLevelModel& model);

  TapOutcome Tap(CarSet onBoard, int car) const;
  size_t carCount() const { return cars_.size(); }

 private:
  struct Hit {
    float distance;
    int car;  // -1: a collider that is not a car
  };
  using Ray = std::vector<Hit>;
  struct Car {
    CarSet inTheWay = 0;  // parked cars the car would touch on its way out
    bool wallInTheWay = false;
    std::vector<Ray> front, rear;
  };

  static bool Clear(const std::vector<Ray>& probe, CarSet onBoard);

  std::vector<Car> cars_;
};

}  // namespace cartools
