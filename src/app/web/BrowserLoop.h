// The browser's frame loop: the page calls one windowed frame per animation frame.
#pragma once

#include <memory>

namespace engine {
class Engine;
}

namespace veltrane::app {

class WindowedLoop;

// Hands `loop` to the page's animation frames and returns 0 at once; the engine and the loop live
// on as long as the page, since main() returns to the page while the game goes on.
int RunInBrowser(std::unique_ptr<engine::Engine> engine, std::unique_ptr<WindowedLoop> loop);

}  // namespace veltrane::app
