// BrowserHaptics: haptic impulses as the page's vibration (navigator.vibrate), where the browser
// has it; elsewhere it says "not available here" once and drops every impulse.
#pragma once

#include "platform/haptics/Haptics.h"

namespace engine::web {

class BrowserHaptics : public HapticsBackend {
 public:
  BrowserHaptics();
  bool available() const { return available_; }
  void Play(HapticImpulse impulse, const HapticPulse& pulse) override;

 private:
  bool available_ = false;
};

}  // namespace engine::web
