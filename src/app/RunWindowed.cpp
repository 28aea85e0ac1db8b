// The windowed run: a window with the GL renderer, the sound device, one engine frame per
// displayed frame at the game's target rate; optionally a screenshot of the last frame. The
// desktop loops here; the browser calls the same frame step once per animation frame.
#include "app/Options.h"
#include "app/WindowedLoop.h"

#include "platform/app/Engine.h"
#include "platform/app/window/GameWindow.h"

#ifdef __EMSCRIPTEN__
#include "app/web/BrowserLoop.h"
#endif

#include <iostream>

namespace veltrane::app {

int CheckWindow() {
  engine::EngineOptions eo;
  eo.createSystems = true;
  engine::Engine engine(std::move(eo));
  engine::WindowOptions wo;
  wo.hidden = true;
  wo.offscreen = engine::WindowOptions::Offscreen::Never;
  std::string error;
  auto window = engine::GameWindow::Open(engine, wo, error);
  if (!window) {
    std::cerr << error << "\n";
    return 1;
  }
  return 0;
}

int RunWindowed(const Options& options, std::unique_ptr<engine::Engine> engine,
                const std::string& scene, std::function<bool()> afterFrame) {
  int exitCode = 0;
  auto loop = WindowedLoop::Start(options, *engine, exitCode);
  if (!loop) return exitCode;
  loop->afterFrame = std::move(afterFrame);
  if (!LoadStartScene(*engine, scene)) return 1;
#ifdef __EMSCRIPTEN__
  return RunInBrowser(std::move(engine), std::move(loop));
#else
  while (loop->Step()) loop->WaitForNextFrame();
  return loop->exitCode();
#endif
}

}  // namespace veltrane::app
