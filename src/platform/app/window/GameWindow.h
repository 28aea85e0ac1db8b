// GameWindow: the desktop front end's window: SDL2 with an OpenGL 3.3 core context, the GL
// renderer attached to the engine, window events turned into input, screen size and safe area
// kept in step with the drawable, F11 for fullscreen, and frame pacing to the game's target.
#pragma once

#include "platform/input/SdlInput.h"
#include "platform/render/gl/RenderBackend.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Engine;
class RenderBackend;
class RenderSystem;

struct WindowOptions {
  int width = 540;  // window units; HiDPI screens get more drawable pixels
  int height = 960;
  std::string title = "Veltrane";
  bool hidden = false;  // tests and screenshots
  bool gles = false;    // an OpenGL ES 3.0 context, as phones' browsers offer (tests the shaders)
  // Draw off screen (no display needed) unless SDL_VIDEODRIVER names a driver: never, when no
  // display is set, or always.
  enum class Offscreen { Never, WithoutDisplay, Always } offscreen = Offscreen::Never;
};

class GameWindow {
 public:
  // Opens the window and attaches its renderer to `engine`, which must outlive the window. Returns
  // null and sets `error` to one line saying what is missing and how to run without a window.
  static std::unique_ptr<GameWindow> Open(Engine& engine, const WindowOptions& options,
                                          std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Handles pending window events: input, resizes, F11, focus, close (asks the engine to quit).
  void PollEvents();
  // Shows the frame just drawn.
  void Present();
  // Sleeps until the next frame is due at the engine's target frame rate (none below 1).
  void WaitForNextFrame();

  // Called with false when the window loses focus and true when it gets it back.
  std::function<void(bool)> onFocusChanged;

  RenderBackend& backend() { return *backend_; }
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  // Resizes the window (window units), as a drag of its border would; the screen takes the new
  // size from the size-change event the next PollEvents handles. In full screen it sets the size
  // the window returns to.
  void SetSize(int width, int height);

 private:
  GameWindow(Engine& engine) : engine_(engine) {}
  void UpdateSize();
  void ApplySwapInterval();

  Engine& engine_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<RenderBackend> backend_;
  RenderSystem* renderSystem_ = nullptr;
  SdlInput input_;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  float pixelsPerPoint_ = 1.f;
  bool fullscreen_ = false;
  int appliedVSync_ = -2;
  uint64_t nextFrameTicks_ = 0;
};

}  // namespace engine
