/*
 * Looks for a rumble device once, in the constructor, and keeps the first that qualifies; a device
 * plugged in later is not picked up. Haptic devices are tried before game controllers, so at most
 * one of the two handles is set. Play drives whichever it is, and the destructor releases it.
 */
#include "platform/haptics/SdlHaptics.h"

#include "platform/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace engine {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;
}

SdlHaptics::SdlHaptics() {
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    log::Info(std::string("haptics: no haptic support (") + SDL_GetError() + ")");
    return;
  }
  // SDL counts subsystem starts, so the destructor must quit only after a start that succeeded.
  initialised_ = true;
  for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (!h) continue;
    // Rumble must be initialised before SDL_HapticRumblePlay can work; a device failing either
    // step is closed and the search goes on.
    if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
      haptic_ = h;
    else
      SDL_HapticClose(h);
  }
  for (int i = 0; i < SDL_NumJoysticks() && !haptic_ && !controller_; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (!c) continue;
    if (SDL_GameControllerHasRumble(c) == SDL_TRUE)
      controller_ = c;
    else
      SDL_GameControllerClose(c);
  }
  log::Info(hasDevice() ? "haptics: rumble device found"
                        : "haptics: no rumble device; impulses are dropped");
}

SdlHaptics::~SdlHaptics() {
  if (haptic_) SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  if (initialised_) SDL_QuitSubSystem(kSubsystems);
}

void SdlHaptics::Play(HapticImpulse, const HapticPulse& pulse) {
  const float strength = std::clamp(pulse.strength, 0.f, 1.f);
  // A negative duration would wrap in the unsigned cast: -1 would become 4294967295 ms.
  const Uint32 ms = static_cast<Uint32>(std::max(pulse.milliseconds, 0));
  if (haptic_) {
    SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), strength, ms);
  } else if (controller_) {
    // Scales to SDL's 16-bit range, so 0.5 gives 32767, sent to both motors.
    const Uint16 level = static_cast<Uint16>(strength * 0xFFFF);
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller_), level, level, ms);
  }
}

}  // namespace engine
