/*
 * Starts a car level in a booted game and reads back its cars, HUD texts, coins and haptics. A
 * level described by a spec is first written as an asset, then takes the same path as a shipped
 * one: catalogue, boot, result handlers, wait for the level. The lookups go through the running
 * managers, so they need a started level.
 */
#include "CarsFixture.h"

#include "core/MainManager.h"
#include "core/events/EventHandler.h"
#include "core/events/EventManager.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <stdexcept>

namespace cars_test {

using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventHandler;

void CarsTest::Play(const LevelSpec& spec) {
  Asset("levels/test/cars.prefab", CarLevel(spec));
  PlayTemplate("levels/test/cars.prefab");
}

void CarsTest::PlayTemplate(const std::string& assetPath) {
  CatalogueOf(assetPath);
  auto* bus = Boot()->EventManager();
  bus->Register(EventTypes::LevelFail, EventHandler::Bind<&ResultWatcher::OnFail>(&results), false);
  bus->Register(EventTypes::LevelSuccess, EventHandler::Bind<&ResultWatcher::OnSuccess>(&results),
                false);
  ASSERT_TRUE(WaitForLevel());
  // Drops impulses recorded during start-up, so Count sees only what the test itself causes.
  haptics.Clear();
}

VehicleController& CarsTest::Car(int n) const {
  const std::string name = "Car " + std::to_string(n);
  // Inactive cars are searched too, as tests still ask for a car after it has escaped.
  for (VehicleController* car : engine::FindObjectsOfType<VehicleController>(true))
    if (car->name() == name) return *car;
  throw std::runtime_error("no " + name + " in the level");
}

std::string CarsTest::LeftMoves() const {
  return MainManager::Instance()->MenuManager()->GamePanel()->leftMoves->text();
}

std::string CarsTest::EarnCurrency() const {
  return MainManager::Instance()->MenuManager()->GamePanel()->earnCurrency->text();
}

int CarsTest::Coins() const {
  return MainManager::Instance()->CurrencyManager()->At(0).currencyAmount;
}

int CarsTest::Count(engine::HapticImpulse impulse) const {
  const auto& all = haptics.impulses();
  return static_cast<int>(std::count(all.begin(), all.end(), impulse));
}

}  // namespace cars_test
