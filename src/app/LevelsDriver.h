// Plays levels headless through the real level loop, for smoke runs and tests.
#pragma once

namespace engine {
class Engine;
}

namespace veltrane::app {

// Boots from "ManagerScene" and plays `levels` levels: each is won and then finished, as the win
// panel would. Prints one line per level with the stored counter and the catalogue entry.
// Returns the process exit code.
int RunLevels(engine::Engine& engine, int levels);

}  // namespace veltrane::app
