// The kind of input control a game uses: whether a level waits for the first press, and which hint
// shows.
#pragma once

#include "platform/data/Fields.h"

namespace Veltrane::Managers {

enum class ControllerType {
  None = 0,
  Tap = 1,
  HoldDown = 2,
  Swipe = 3,
  Swerve = 4,
  HorizontalSwerve = 5,
  Joystick = 6  // the on-screen stick that steers a character
};
ENGINE_ENUM(ControllerType, None, Tap, HoldDown, Swipe, Swerve, HorizontalSwerve, Joystick)

}  // namespace Veltrane::Managers
