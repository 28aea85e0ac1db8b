// LevelController: the cars of one car-escape level. Sets the move budget, tells whether the
// tap on the last move loses, and declares the win when the last car has escaped, with its reward
// and its stars (from the level's par and the moves spent).
#pragma once

#include "core/utility/Singleton.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Ref.h"

#include <cstdint>
#include <vector>

class VehicleController;

class LevelController : public Singleton<LevelController> {
 public:
  static constexpr int kExtraMoves = 4;    // budget = cars + this
  static constexpr int kMinPayment = 100;  // a win pays kMinPayment ..
  static constexpr int kPaymentEnd = 120;  // .. kPaymentEnd - 1 of currency 0
  static constexpr int kPaymentCurrency = 0;

  std::vector<engine::Ref<VehicleController>> cars;  // filled in the editor; only shrinks
  // The fewest taps that clear the board, as the level tools measured it; 0: the number of cars.
  int32_t par = 0;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(LevelController, cars));
    f(ENGINE_FIELD(LevelController, par));
  }

  // Sets the move budget when the level first becomes active.
  void Awake() override;

  // True when a listed car stands and fewer than 2 moves are left.
  bool IsAnyoneStops() const;
  // Takes the first occurrence of `vc` off the list (if listed), then runs the win test.
  void RemoveCar(VehicleController* vc);

  // The level's par and move budget, from the cars it started with.
  int32_t Par() const { return par > 0 ? par : startCars_; }
  int32_t MoveBudget() const { return startCars_ + kExtraMoves; }
  // The stars the moves spent so far earn (1 to 3).
  int Stars() const;

 private:
  void CheckWin();
  bool won_ = false;  // the win is declared and paid once per level
  int32_t startCars_ = 0;
};
