// Moves on the board of the level being played, pressed through the engine's input at the screen
// point of a car or a tile, as a player's finger would: the car-escape level's cars chosen by the
// level tools' model of the level file, and the hex level's tiles turned home.
#pragma once

#include "cars/CarLevelModel.h"
#include "cars/TapRules.h"

#include <functional>
#include <string>

class VehicleController;

namespace engine {
class Engine;
}  // namespace engine

namespace veltrane::app {

// Steps one frame of the run (the engine, and whatever the run draws).
using StepFrame = std::function<void()>;
// Steps frames until `done` holds; false when it gave up waiting for `what`.
using StepUntil = std::function<bool(const std::function<bool()>& done, const char* what)>;

// Presses and releases the primary pointer at a screen point, a frame each.
void PressScreenPoint(engine::Engine& engine, const StepFrame& step, float x, float y);

class CarBoard {
 public:
  // Reads the model of the level file at `assetPath` (under the engine's assets root). Throws
  // cartools::CarLevelError naming the file when it is not a car level the tools can read.
  CarBoard(engine::Engine& engine, const std::string& assetPath);

  // The first car (in the level's order) whose tap does `outcome` on the board as it stands now;
  // null when there is none.
  VehicleController* FirstThat(cartools::TapOutcome outcome) const;
  // Presses the car at its screen point.
  void Press(VehicleController& car, const StepFrame& step) const;

 private:
  VehicleController* Find(const std::string& name) const;
  cartools::CarSet OnBoard() const;

  engine::Engine& engine_;
  cartools::CarLevelModel model_;
  cartools::TapRules rules_;
};

// Taps each tile of the loaded hex board until it rests at home, waiting for each lift, turn and
// settle. False when a wait gave up.
bool TurnHexTilesHome(engine::Engine& engine, const StepFrame& step, const StepUntil& until);

}  // namespace veltrane::app
