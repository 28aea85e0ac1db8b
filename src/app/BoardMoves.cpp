/*
 * Ties the level file's cars to the live ones in the scene by name, so that the tap rules judge
 * the board as it stands at each call.
 */
#include "app/BoardMoves.h"

#include "gameplay/cars/VehicleController.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/object/GameObject.h"

namespace veltrane::app {

CarBoard::CarBoard(engine::Engine& engine, const std::string& assetPath)
    : model_(cartools::LoadCarLevel(engine.assets().Resolve(assetPath).string())), rules_(model_) {}

VehicleController* CarBoard::Find(const std::string& name) const {
  for (VehicleController* car : engine::FindObjectsOfType<VehicleController>(false))
    if (car->name() == name) return car;
  return nullptr;
}

cartools::CarSet CarBoard::OnBoard() const {
  cartools::CarSet set = 0;
  // Bit i stands for the model's car i, so finding only cars 0 and 2 gives 1 | 4 = 5; a car with
  // no live match stays out.
  for (size_t i = 0; i < model_.cars.size(); ++i)
    if (Find(model_.cars[i].name)) set |= cartools::CarSet{1} << i;
  return set;
}

VehicleController* CarBoard::FirstThat(cartools::TapOutcome outcome) const {
  const cartools::CarSet onBoard = OnBoard();
  for (size_t i = 0; i < model_.cars.size(); ++i) {
    if (!(onBoard & (cartools::CarSet{1} << i))) continue;
    if (rules_.Tap(onBoard, static_cast<int>(i)) == outcome) return Find(model_.cars[i].name);
  }
  return nullptr;
}

}  // namespace veltrane::app
