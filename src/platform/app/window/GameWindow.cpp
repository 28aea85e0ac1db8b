#include "platform/app/window/GameWindow.h"

#include "platform/app/Engine.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/RenderBackend.h"
#include "platform/render/gl/RenderSystem.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserPage.h"
#endif

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace {

constexpr const char* kHeadlessHint =
    "; run with --headless, or set SDL_VIDEODRIVER=offscreen to render without a display";
constexpr int kMinGlVersion = 33;    // OpenGL 3.3 core
constexpr int kMinGlesVersion = 30;  // OpenGL ES 3.0
constexpr float kBaseDpi = 96.f;

#ifdef __EMSCRIPTEN__
// The page's canvas is the window: WebGL 2 (OpenGL ES 3.0), no display to look for. It draws in
// the device's own pixels (two or three per page pixel on a phone); the canvases' scalers keep the
// interface at its size, drawn sharp.
constexpr bool kOnlyGles = true;
void ChooseDriver(WindowOptions::Offscreen) {}
int ContextVersion() {
  return kMinGlesVersion;  // the context exists, so WebGL 2 was granted
}
#else
constexpr bool kOnlyGles = false;

int ContextVersion() {
  return epoxy_gl_version();
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}

void ChooseDriver(WindowOptions::Offscreen offscreen) {
  if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return;
  if (offscreen == WindowOptions::Offscreen::Always ||
      (offscreen == WindowOptions::Offscreen::WithoutDisplay && !HasDisplay()))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}
#endif

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(Engine& engine, const WindowOptions& options,
                                             std::string& error) {
  WindowOptions o = options;
  o.gles = o.gles || kOnlyGles;
  ChooseDriver(o.offscreen);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")" + kHeadlessHint;
    return nullptr;
  }
  std::unique_ptr<GameWindow> w(new GameWindow(engine));
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      o.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                o.width, o.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")" + kHeadlessHint;
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_ || ContextVersion() < (o.gles ? kMinGlesVersion : kMinGlVersion)) {
    error = std::string(o.gles ? "no OpenGL ES 3.0 context (" : "no OpenGL 3.3 core context (") +
            (w->context_ ? "the driver offers less" : SDL_GetError()) + ")" + kHeadlessHint;
    return nullptr;
  }
  try {
    w->backend_ = CreateGlRenderBackend(o.gles);
  } catch (const std::exception& e) {
    error = std::string("cannot start the renderer: ") + e.what() + kHeadlessHint;
    return nullptr;
  }
  w->renderSystem_ = engine.Find<RenderSystem>();
  if (w->renderSystem_) w->renderSystem_->SetBackend(w->backend_.get());
  w->ApplySwapInterval();
  w->UpdateSize();
  return w;
}

GameWindow::~GameWindow() {
  if (renderSystem_) renderSystem_->SetBackend(nullptr);  // frees GPU copies while GL is live
  backend_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindow::UpdateSize() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  pixelsPerPoint_ = ww > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(ww) : 1.f;
  float dpi = kBaseDpi;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (float ddpi = 0; SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
    dpi = ddpi;
  Screen::SetSize(drawableWidth_, drawableHeight_, dpi * pixelsPerPoint_);
#ifdef __EMSCRIPTEN__
  // A phone's notch and rounded corners, as the page reports them.
  Screen::SetSafeArea(web::SafeArea(drawableWidth_, drawableHeight_));
#else
  // A desktop window has no notch: the whole drawable is safe (SetSize resets it so).
#endif
}

void GameWindow::ApplySwapInterval() {
  // The browser paces frames itself, one callback per display refresh; asking SDL for no vertical
  // sync there would switch the page's frame loop to back-to-back timers.
#ifndef __EMSCRIPTEN__
  const int want = engine_.vSyncCount > 0 ? 1 : 0;
  if (want == appliedVSync_) return;
  SDL_GL_SetSwapInterval(want);
  appliedVSync_ = want;
#endif
}

void GameWindow::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = on;
  UpdateSize();
}

void GameWindow::SetSize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
}

void GameWindow::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        engine_.Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESIZED)
          UpdateSize();
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && onFocusChanged)
          onFocusChanged(false);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && onFocusChanged)
          onFocusChanged(true);
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
          SetFullscreen(!fullscreen_);
          break;
        }
        input_.Handle(e, engine_.input(), pixelsPerPoint_, drawableHeight_, drawableWidth_);
        break;
      default:
        input_.Handle(e, engine_.input(), pixelsPerPoint_, drawableHeight_, drawableWidth_);
        break;
    }
  }
}

void GameWindow::Present() {
  SDL_GL_SwapWindow(window_);
  ApplySwapInterval();
}

void GameWindow::WaitForNextFrame() {
  const int fps = engine_.targetFrameRate;
  const uint64_t now = SDL_GetPerformanceCounter();
  if (fps <= 0) {
    nextFrameTicks_ = now;
    return;
  }
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t period = frequency / static_cast<uint64_t>(fps);
  // Fell behind by more than a frame: start the schedule over instead of racing to catch up.
  if (nextFrameTicks_ == 0 || now > nextFrameTicks_ + period) nextFrameTicks_ = now;
  // One reading of the clock per pass: reading it twice let the time left underflow into a sleep
  // of weeks when the deadline passed between the two readings.
  for (uint64_t t = SDL_GetPerformanceCounter(); t < nextFrameTicks_;
       t = SDL_GetPerformanceCounter()) {
    const uint64_t ms = (nextFrameTicks_ - t) * 1000 / frequency;
    if (ms > 1) SDL_Delay(static_cast<Uint32>(ms - 1));  // sleep most of it, spin the last ms
  }
  nextFrameTicks_ += period;
}

}  // namespace engine
