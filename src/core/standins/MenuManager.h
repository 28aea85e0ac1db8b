// The menu manager's slot in the boot: found in the loaded scenes and initialised after the
// settings. The panels, the HUD and their level handlers come with the user interface.
#pragma once

#include "platform/object/Behaviour.h"

namespace Veltrane::Managers {

class MenuManager : public engine::Behaviour {
 public:
  void Initialize() { initialized_ = true; }
  bool initialized() const { return initialized_; }

 private:
  bool initialized_ = false;
};

}  // namespace Veltrane::Managers
