#include "app/BoardMoves.h"

#include "gameplay/cars/VehicleController.h"
#include "gameplay/hex/HexaTile.h"
#include "gameplay/hex/TileDetector.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/Input.h"
#include "platform/math/Math.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace veltrane::app {

namespace {

constexpr float kTurnDegrees = HexaTile::kTurnDegrees;
constexpr int kTurnsPerCircle = 6;

void PressWorld(engine::Engine& engine, const StepFrame& step, const engine::Vector3& world) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) throw std::runtime_error("no main camera to press the board through");
  const engine::Vector3 p = camera->WorldToScreenPoint(world);
  PressScreenPoint(engine, step, p.x, p.y);
}

// Taps that bring a tile from its local turn about the vertical axis back to its home (0): each
// tap adds one turn.
int TapsHome(const HexaTile& tile) {
  // From where the tile's local forward points: an Euler decomposition may name a half turn about
  // the vertical as turns about the other two axes.
  const engine::Vector3 forward = tile.transform().localRotation() * engine::math::kForward;
  float yaw = std::atan2(forward.x, forward.z) * engine::math::kRad2Deg;
  if (yaw < 0.f) yaw += 360.f;
  const int turns = static_cast<int>(std::lround(yaw / kTurnDegrees)) % kTurnsPerCircle;
  return (kTurnsPerCircle - turns) % kTurnsPerCircle;
}

}  // namespace

void PressScreenPoint(engine::Engine& engine, const StepFrame& step, float x, float y) {
  engine.input().QueuePointerDown({x, y});
  step();
  engine.input().QueuePointerUp({x, y});
  step();
}

CarBoard::CarBoard(engine::Engine& engine, const std::string& assetPath)
    : engine_(engine),
      model_(cartools::LoadCarLevel(engine.assets().Resolve(assetPath).string())),
      rules_(model_) {}

VehicleController* CarBoard::Find(const std::string& name) const {
  for (VehicleController* car : engine::FindObjectsOfType<VehicleController>(false))
    if (car->name() == name) return car;
  return nullptr;
}

cartools::CarSet CarBoard::OnBoard() const {
  cartools::CarSet set = 0;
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

void CarBoard::Press(VehicleController& car, const StepFrame& step) const {
  PressWorld(engine_, step, car.transform().position());
}

bool TurnHexTilesHome(engine::Engine& engine, const StepFrame& step, const StepUntil& until) {
  TileDetector* detector = TileDetector::Instance();
  if (!detector) throw std::runtime_error("no hex board is loaded");
  std::vector<HexaTile*> tiles = engine::FindObjectsOfType<HexaTile>(false);
  for (HexaTile* tile : tiles) {
    for (int taps = TapsHome(*tile); taps > 0; --taps) {
      PressWorld(engine, step, tile->transform().position());
      const bool settled =
          until([&] { return !tile->up && detector->canclick && !detector->activeTile; },
                "a hex tile to settle");
      if (!settled) return false;
    }
  }
  return true;
}

}  // namespace veltrane::app
