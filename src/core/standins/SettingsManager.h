// The settings' slot in the boot (a shared data asset); the stored switches come with the
// settings panel.
#pragma once

#include "platform/data/TypeRegistry.h"

namespace Veltrane::Managers {

class SettingsManager : public engine::DataAsset {
 public:
  void Initialize() { initialized_ = true; }
  bool initialized() const { return initialized_; }
  // The sound and music switches that the audio service reads at boot.
  bool SoundFx() const { return soundFx; }
  bool Music() const { return music; }

  bool soundFx = true;
  bool music = true;

 private:
  bool initialized_ = false;
};

}  // namespace Veltrane::Managers
