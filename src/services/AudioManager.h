// The audio's slot in the boot, before the level flow; sources, mixer volumes and the music
// filter come with the audio service.
#pragma once

#include "platform/object/Behaviour.h"

namespace Veltrane::Managers {

class AudioManager : public engine::Behaviour {
 public:
  void Initialize() { initialized_ = true; }
  bool initialized() const { return initialized_; }

  // The settings switches' volume requests, in decibels over seconds; kept until the mixer is
  // driven from here.
  void SetSoundVolume(float volume, float duration) {
    soundVolume = volume;
    soundVolumeDuration = duration;
  }
  void SetMusicVolume(float volume, float duration) {
    musicVolume = volume;
    musicVolumeDuration = duration;
  }
  float soundVolume = 0.f;
  float soundVolumeDuration = 0.f;
  float musicVolume = 0.f;
  float musicVolumeDuration = 0.f;

 private:
  bool initialized_ = false;
};

}  // namespace Veltrane::Managers
