// The game's haptic impulses, played through the engine's haptics facility (which honours the
// vibration switch and does nothing without a device).
#pragma once

#include "platform/haptics/Haptics.h"

namespace Veltrane::Utility {

class Haptics {
 public:
  using Impulse = engine::HapticImpulse;
  static void Play(Impulse impulse) { engine::Haptics::Play(impulse); }
};

}  // namespace Veltrane::Utility
