// The player's three switches (sound, music, vibration), kept in the preference store and applied
// at once when they change: sound and music fade their mixer volume, vibration is announced.
#pragma once

#include "platform/data/TypeRegistry.h"

namespace Veltrane::Managers {

class SettingsManager : public engine::DataAsset {
 public:
  bool vibOn = true;
  bool soundFx = true;
  bool music = true;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(SettingsManager, vibOn));
    f(ENGINE_FIELD(SettingsManager, soundFx));
    f(ENGINE_FIELD(SettingsManager, music));
  }

  // Reads the stored switches (absent: on; only a stored 1 counts as on) and announces the
  // vibration switch.
  void Initialize();
  bool initialized() const { return initialized_; }

  bool VibOn() const { return vibOn; }
  bool SoundFx() const { return soundFx; }
  void SetSoundFx(bool value);
  bool Music() const { return music; }
  void SetMusic(bool value);
  void ChangeVib(bool newVib);

 private:
  bool initialized_ = false;
};

}  // namespace Veltrane::Managers
