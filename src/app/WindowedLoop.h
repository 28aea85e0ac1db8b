// WindowedLoop: the windowed run's state, stepped one displayed frame at a time: the desktop
// loop calls Step and waits between frames; the browser calls Step once per animation frame.
#pragma once

#include "app/Options.h"

#include <functional>
#include <memory>

namespace engine {
class AudioDevice;
class AudioSystem;
class Engine;
class GameWindow;
}  // namespace engine

namespace veltrane::app {

class WindowedLoop {
 public:
  // Opens the window and the sound device for `engine` (which must outlive the loop). Returns null
  // with the failure logged and `exitCode` set when no window opens.
  static std::unique_ptr<WindowedLoop> Start(const Options& options, engine::Engine& engine,
                                             int& exitCode);
  ~WindowedLoop();
  WindowedLoop(const WindowedLoop&) = delete;
  WindowedLoop& operator=(const WindowedLoop&) = delete;

  // One frame: window events, the engine's frame, sound, the screenshot on the last frame asked
  // for, then the frame shown. False once the run is over (quit, the frames asked for, a failure).
  bool Step();
  // Sleeps until the next frame is due (a screenshot run does not wait).
  void WaitForNextFrame();

  // Runs after each engine frame when set (the bot); the run ends once it returns false.
  std::function<bool()> afterFrame;

  int exitCode() const { return exitCode_; }
  int framesRun() const { return frame_; }
  engine::GameWindow& window() { return *window_; }

 private:
  WindowedLoop(const Options& options, engine::Engine& engine);
  bool Finished() const;

  const Options options_;
  engine::Engine& engine_;
  std::unique_ptr<engine::GameWindow> window_;
  std::unique_ptr<engine::AudioDevice> audio_;
  engine::AudioSystem* mixer_ = nullptr;
  bool screenshot_ = false;
  int frames_ = 0;  // 0: until quit
  int frame_ = 0;
  int exitCode_ = 0;
  bool hookDone_ = false;  // afterFrame asked to stop
};

}  // namespace veltrane::app
