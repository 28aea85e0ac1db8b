// Runs the soak (src/app/soak/Soak.h): random input with the game's invariants checked after
// every frame, for a set time, headless or in a window, on fixed 1/60 s frames.
#pragma once

#include "app/Options.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace veltrane::app {

// Boots `scene` (the game's manager scene) and soaks it for options.soak wall-clock seconds (or
// options.frames frames, if fewer) with the seed options.seed. Headless, a resize sets the
// screen's size and F11 switches it to a display's size and back; in a window both go through
// the window. Prints the result; returns 0 when every invariant held, 1 after a violation (or an
// error), 2 when no window opens.
int RunSoak(const Options& options, std::unique_ptr<engine::Engine> engine,
            const std::string& scene);

}  // namespace veltrane::app
