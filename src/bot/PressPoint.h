// PressPoint: where a finger presses a piece of a board on the screen, the middle of the piece's
// collider's top face, which no neighbour covers on a board seen from above at an angle. The bot's
// players and the screenshots' script press cars and tiles here.
#pragma once

#include "platform/math/Math.h"

class HexaTile;
class VehicleController;

namespace veltrane::bot {

// Through the main camera; throws when the scene has none.
engine::Vector2 PressPoint(const VehicleController& car);
engine::Vector2 PressPoint(const HexaTile& tile);

}  // namespace veltrane::bot
