// LevelController: the cars of one car-escape level. Sets the move budget, tells whether the
// tap on the last move loses, and declares the win when the last car has escaped.
#pragma once

#include "core/utility/Singleton.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Ref.h"

#include <vector>

class VehicleController;

class LevelController : public Singleton<LevelController> {
 public:
  static constexpr int kExtraMoves = 4;    // budget = cars + this
  static constexpr int kMinPayment = 100;  // a win pays kMinPayment ..
  static constexpr int kPaymentEnd = 120;  // .. kPaymentEnd - 1 of currency 0
  static constexpr int kPaymentCurrency = 0;

  std::vector<engine::Ref<VehicleController>> cars;  // filled in the editor; only shrinks
  int par = 0;  // fewest taps that clear the level; 0: the number of cars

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

 private:
  void CheckWin();
  bool won_ = false;  // the win is declared and paid once per level
};
