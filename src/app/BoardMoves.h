// The car-escape board of the level being played, as the level tools' model of its file sees it:
// which car on the board as it stands now does what at a tap, so that a script can choose a car
// that leaves, one that crashes or one that backs up.
#pragma once

#include "cars/CarLevelModel.h"
#include "cars/TapRules.h"

#include <string>

class VehicleController;

namespace engine {
class Engine;
}  // namespace engine

namespace veltrane::app {

class CarBoard {
 public:
  // Reads the model of the level file at `assetPath` (under the engine's assets root). Throws
  // cartools::CarLevelError naming the file when it is not a car level the tools can read.
  CarBoard(engine::Engine& engine, const std::string& assetPath);

  // The first car (in the level's order) whose tap does `outcome` on the board as it stands now;
  // null when there is none.
  VehicleController* FirstThat(cartools::TapOutcome outcome) const;

 private:
  VehicleController* Find(const std::string& name) const;
  cartools::CarSet OnBoard() const;

  cartools::CarLevelModel model_;
  cartools::TapRules rules_;
};

}  // namespace veltrane::app
