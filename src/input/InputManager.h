// The owner of the game's input surface: at boot it turns on the surface the game settings'
// controllerType names (the joystick for Joystick, the swerve area for the touch schemes, none
// for None) and switches the others off, so they never take a press meant for the world.
#pragma once

#include "input/InputControl.h"
#include "input/Joystick.h"
#include "input/SwerveInput.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

namespace Veltrane::Managers {

enum class ControllerType;

class InputManager : public engine::Behaviour {
 public:
  engine::Ref<InputSystem::Joystick> joystick;  // the stick of ControllerType Joystick
  engine::Ref<InputSystem::SwerveInput>
      swerve;  // the area of the tap, hold, swipe and swerve kinds
  // The surface in use, chosen at Initialize (unset for None).
  engine::Ref<InputSystem::InputControl> controlSystem;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(InputManager, joystick));
    f(ENGINE_FIELD(InputManager, swerve));
  }

  // Chooses the surface, initialises it and enables it; the boot calls it once, last.
  void Initialize();
  bool initialized() const { return initialized_; }

 private:
  InputSystem::InputControl* SurfaceFor(ControllerType type);

  bool initialized_ = false;
};

}  // namespace Veltrane::Managers
