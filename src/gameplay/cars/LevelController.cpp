/*
 * Carries a level from its move budget to its payout. Awake counts the cars and writes the budget
 * into the shared IngameManager, which must exist by then. Each escaping car calls RemoveCar, and
 * once the list is empty the win is announced, paid and shown. Stars use the car count saved in
 * Awake, because the list has shrunk to nothing by the time they are needed.
 */
#include "gameplay/cars/LevelController.h"

#include "core/events/EventRunner.h"
#include "gameplay/cars/GamePanelLabel.h"
#include "gameplay/cars/IngameManager.h"
#include "gameplay/cars/Stars.h"
#include "gameplay/cars/VehicleController.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"
#include "platform/random/Random.h"

#include <algorithm>
#include <stdexcept>
#include <string>

ENGINE_REGISTER(LevelController);

namespace {

IngameManager& Moves() {
  if (IngameManager* moves = IngameManager::Instance()) return *moves;
  throw std::logic_error("LevelController: no IngameManager in the loaded scenes");
}

}  // namespace

void LevelController::Awake() {
  IngameManager& moves = Moves();
  startCars_ = static_cast<int32_t>(cars.size());
  moves.NumberOfMove = startCars_ + kExtraMoves;
  moves.movesSpent = 0;
  moves.SetUI();
}

int LevelController::Stars() const {
  // With 6 cars and par 0, par is 6 and the budget 10: up to 6 taps earn three stars, 7 or 8 two,
  // more one.
  return cars_rules::StarsFor(Moves().movesSpent, Par(), MoveBudget());
}

bool LevelController::IsAnyoneStops() const {
  int standingCount = 0;
  // The tapped car is still standing when this is asked, so it counts.
  for (size_t i = 0; i < cars.size(); ++i) {
    if (engine::RequiredAt(cars, i, *this, "cars").standing()) ++standingCount;
  }
  // The tap asks before it spends its move, so a count of 1 means this tap is the last.
  return standingCount >= 1 && Moves().NumberOfMove < 2;
}

void LevelController::RemoveCar(VehicleController* vc) {
  const auto it =
      std::find_if(cars.begin(), cars.end(),
                   [vc](const engine::Ref<VehicleController>& car) { return car.get() == vc; });
  // A car that is not listed changes nothing, and the win test runs all the same.
  if (it != cars.end()) cars.erase(it);
  CheckWin();
}

void LevelController::CheckWin() {
  if (!cars.empty() || won_) return;
  // Set before the events go out, so a RemoveCar call from one of their handlers cannot pay a
  // second time.
  won_ = true;
  Veltrane::Managers::Events::EventRunner::LevelSuccess();
  const int payment = engine::Random::Range(kMinPayment, kPaymentEnd);
  Veltrane::Managers::Events::EventRunner::EarnCurrency(kPaymentCurrency, payment, false);
  cars_detail::WriteGamePanelLabel(&Veltrane::Managers::Menu::GamePanel::earnCurrency,
                                   "earnCurrency", payment);
  cars_detail::ShowWinResult(payment, Stars());
}
