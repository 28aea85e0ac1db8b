// The input manager's slot in the boot, initialised last; the input controls that raise the
// first press come with the touch controls.
#pragma once

#include "platform/object/Behaviour.h"

namespace Veltrane::Managers {

class InputManager : public engine::Behaviour {
 public:
  void Initialize() { initialized_ = true; }
  bool initialized() const { return initialized_; }

 private:
  bool initialized_ = false;
};

}  // namespace Veltrane::Managers
