#include "input/InputManager.h"

#include "core/MainManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"

namespace Veltrane::Managers {

InputSystem::InputControl* InputManager::SurfaceFor(ControllerType type) {
  switch (type) {
    case ControllerType::None:
      return nullptr;
    case ControllerType::Joystick:
      return &engine::Required(joystick, *this, "joystick");
    case ControllerType::Tap:
    case ControllerType::HoldDown:
    case ControllerType::Swipe:
    case ControllerType::Swerve:
    case ControllerType::HorizontalSwerve:
      break;
  }
  return &engine::Required(swerve, *this, "swerve");
}

void InputManager::Initialize() {
  // The boot has checked that the settings are set.
  InputSystem::InputControl* chosen =
      SurfaceFor(MainManager::Instance()->EditorGameSettings()->controllerType);
  // A surface left on would swallow presses: the car taps of a game without a touch scheme, or
  // the other surface's.
  for (InputSystem::InputControl* surface :
       {static_cast<InputSystem::InputControl*>(joystick.get()),
        static_cast<InputSystem::InputControl*>(swerve.get())})
    if (surface && surface != chosen) surface->gameObject().SetActive(false);
  controlSystem = chosen;
  initialized_ = true;
  if (!chosen) return;
  chosen->gameObject().SetActive(true);
  chosen->Initialize();
  chosen->SetInput(true);
}

}  // namespace Veltrane::Managers

ENGINE_REGISTER(Veltrane::Managers::InputManager);
