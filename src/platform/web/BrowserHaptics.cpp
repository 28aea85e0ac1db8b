#include "platform/web/BrowserHaptics.h"

#include "platform/log/Log.h"

#include <emscripten.h>

#include <algorithm>

namespace engine::web {
namespace {

// JavaScript inside: left as written.
// clang-format off
EM_JS(int, veltrane_has_vibrate, (), {
  return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0;
});

// A browser refuses vibration until the player has touched the page; that refusal is silent.
EM_JS(void, veltrane_vibrate, (int milliseconds), {
  try { navigator.vibrate(milliseconds); } catch (e) {}
});
// clang-format on

}  // namespace

BrowserHaptics::BrowserHaptics() : available_(veltrane_has_vibrate() != 0) {
  log::Info(available_ ? "haptics: impulses play through the page's vibration"
                       : "haptics: not available here (the browser cannot vibrate); impulses are "
                         "dropped");
}

void BrowserHaptics::Play(HapticImpulse, const HapticPulse& pulse) {
  // A page's vibration has no strength, only a length.
  if (available_ && pulse.strength > 0.f) veltrane_vibrate(std::max(pulse.milliseconds, 1));
}

}  // namespace engine::web
