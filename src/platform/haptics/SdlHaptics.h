// SdlHaptics: plays impulses as rumble on the first haptic device or game controller that can
// rumble; with neither (as on most desktops) every impulse is quietly dropped.
#pragma once

#include "platform/haptics/Haptics.h"

namespace engine {

class SdlHaptics : public HapticsBackend {
 public:
  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  bool hasDevice() const { return haptic_ || controller_; }
  void Play(HapticImpulse impulse, const HapticPulse& pulse) override;

 private:
  bool initialised_ = false;
  void* haptic_ = nullptr;      // SDL_Haptic
  void* controller_ = nullptr;  // SDL_GameController
};

}  // namespace engine
