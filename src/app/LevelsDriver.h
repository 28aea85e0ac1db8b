// Cycles levels headless through the real level loop without playing them, for smoke runs and
// tests.
#pragma once

namespace engine {
class Engine;
}

namespace veltrane::app {

// Boots from "ManagerScene" and cycles `levels` levels: each is declared won (no car is tapped) and
// then finished, as the win panel would. Prints one line per level with the stored counter and the
// catalogue entry (and, with `heapInUse`, the heap in use after it: engine::HeapInUse()).
// Returns the process exit code.
int RunLevels(engine::Engine& engine, int levels, bool heapInUse = false);

}  // namespace veltrane::app
