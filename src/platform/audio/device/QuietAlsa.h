// Keeps alsa-lib from printing its own error lines. Without a sound card, SDL's ALSA driver fails
// to open the default device and alsa-lib writes eight lines of configuration errors to stderr on
// the way; the reason is reported once, in our own log line, instead.
#pragma once

namespace engine {

// Swaps alsa-lib's error printer for a silent one, when alsa-lib is there and SDL may use it (no
// SDL_AUDIODRIVER, or one that names alsa). Safe to call more than once.
void QuietAlsaErrors();

}  // namespace engine
