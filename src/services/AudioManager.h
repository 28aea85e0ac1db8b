// The audio's slot in the boot, before the level flow; sources, mixer volumes and the music
// filter come with the audio service.
#pragma once

#include "platform/object/Behaviour.h"

namespace Veltrane::Managers {

class AudioManager : public engine::Behaviour {
 public:
  void Initialize() { initialized_ = true; }
  bool initialized() const { return initialized_; }

 private:
  bool initialized_ = false;
};

}  // namespace Veltrane::Managers
