// The player's switches (sound, music, vibration, reduce motion), kept in the preference store and
// applied at once when they change: sound and music fade their mixer volume, vibration is
// announced, and the effects ask ReduceMotion() before they play.
#pragma once

#include "platform/data/TypeRegistry.h"

namespace Veltrane::Managers {

class SettingsManager : public engine::DataAsset {
 public:
  bool vibOn = true;
  bool soundFx = true;
  bool music = true;
  bool reduceMotion = false;  // decorative motion (squash, shake, confetti, pops) left out

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(SettingsManager, vibOn));
    f(ENGINE_FIELD(SettingsManager, soundFx));
    f(ENGINE_FIELD(SettingsManager, music));
    f(ENGINE_FIELD(SettingsManager, reduceMotion));
  }

  // Reads the stored switches (absent: on, but reduce motion absent is off; only a stored 1 counts
  // as on) and announces the vibration switch.
  void Initialize();
  bool initialized() const { return initialized_; }

  bool VibOn() const { return vibOn; }
  bool SoundFx() const { return soundFx; }
  void SetSoundFx(bool value);
  bool Music() const { return music; }
  void SetMusic(bool value);
  void ChangeVib(bool newVib);
  bool ReduceMotion() const { return reduceMotion; }
  void SetReduceMotion(bool value);

  // What the effects read: the booted game's reduce-motion switch; false before the boot or
  // without a game (a scene tried on its own), so effects play there. Cheap: no search.
  static bool MotionReduced() { return current_ && current_->reduceMotion; }

  ~SettingsManager() override;

 private:
  bool initialized_ = false;
  static inline const SettingsManager* current_ = nullptr;  // the initialised one, while it lives
};

}  // namespace Veltrane::Managers
