// A hidden window with the GL renderer over the shipped assets, drawn off screen (no display
// needed). Skips the test when no OpenGL 3.3 context can be made.
#pragma once

#include "platform/app/Engine.h"
#include "platform/app/window/GameWindow.h"
#include "platform/render/gl/RenderSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define VELTRANE_LSAN_DISABLE() __lsan_disable()
#define VELTRANE_LSAN_ENABLE() __lsan_enable()
#else
#define VELTRANE_LSAN_DISABLE()
#define VELTRANE_LSAN_ENABLE()
#endif

namespace engine::testing {

struct Rgba {
  int r, g, b, a;
  int luminance() const { return r * 3 + g * 6 + b; }
};

class GlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The GL driver keeps a few allocations for the life of the process.
    VELTRANE_LSAN_DISABLE();
    EngineOptions o;
    o.assetsRoot = VELTRANE_ASSETS_DIR;
    engine = std::make_unique<Engine>(std::move(o));
    WindowOptions wo;
    wo.hidden = true;
    std::string error;
    window = GameWindow::Open(*engine, wo, error);
    if (!window) GTEST_SKIP() << error;
    render = &engine->Get<RenderSystem>();
    render->view.clearColor = Color::Black();
  }
  void TearDown() override {
    window.reset();
    engine.reset();
    VELTRANE_LSAN_ENABLE();
  }

  // Runs a frame and reads what it drew.
  void Draw() {
    engine->StepFrames(1);
    ASSERT_TRUE(window->backend().ReadPixels(pixels, width, height));
  }
  // x from the left, y from the bottom.
  Rgba At(int x, int y) const {
    const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                      static_cast<size_t>(x)) *
                     4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<GameWindow> window;
  RenderSystem* render = nullptr;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

}  // namespace engine::testing
