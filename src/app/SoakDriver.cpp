/*
 * Drives a soak run along one of two paths: headless, stepping the engine directly, or through
 * WindowedLoop. Both load the start scene, give the soak a SoakScreen to resize and toggle, call
 * its AfterFrame once after each engine frame, and call Finish before reading its exit code. The
 * two screen classes hide the difference between a bare screen size and a real window. Everything
 * is left out of browser builds.
 */
#include "app/SoakDriver.h"

#ifndef __EMSCRIPTEN__

#include "app/WindowedLoop.h"
#include "app/soak/Soak.h"
#include "platform/app/Engine.h"
#include "platform/app/window/GameWindow.h"
#include "platform/render/Screen.h"

#include <cstdio>
#include <iostream>

namespace veltrane::app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// What full screen is headless: a desktop display's size.
constexpr int kDisplayWidth = 1920;
constexpr int kDisplayHeight = 1080;

// Headless: the screen is only its size.
class HeadlessScreen : public soak::SoakScreen {
 public:
  // The size is remembered even in full screen but applied only outside it: 800x600 asked for at
  // 1920x1080 changes nothing until the next toggle, which then restores 800x600.
  void Resize(int width, int height) override {
    windowed_ = {width, height};
    if (!fullscreen_) engine::Screen::SetSize(width, height);
  }
  void ToggleFullscreen() override {
    fullscreen_ = !fullscreen_;
    if (fullscreen_)
      engine::Screen::SetSize(kDisplayWidth, kDisplayHeight);
    else
      engine::Screen::SetSize(windowed_.w, windowed_.h);
  }

 private:
  struct Size {
    int w, h;
  };
  Size windowed_{engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight};
  bool fullscreen_ = false;
};

class WindowScreen : public soak::SoakScreen {
 public:
  explicit WindowScreen(engine::GameWindow& window) : window_(window) {}
  void Resize(int width, int height) override { window_.SetSize(width, height); }
  void ToggleFullscreen() override { window_.SetFullscreen(!window_.fullscreen()); }

 private:
  engine::GameWindow& window_;
};

// An absent seed becomes 0. The replay text is for a person to paste, so %g keeps the seconds
// short (60, not 60.000000) and the assets folder is quoted in case it has spaces.
soak::SoakSettings SettingsFor(const Options& options) {
  soak::SoakSettings settings;
  settings.seconds = options.soak;
  settings.seed = options.seed.value_or(0);
  settings.traceFrom = options.soakTrace;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", options.soak);
  settings.replay = std::string("veltrane --soak ") + seconds +
                    (options.headless ? " --headless" : "") +
                    (options.assetsDir.empty() ? "" : " --assets '" + options.assetsDir + "'") +
                    " --data-dir <a new empty folder>";
  return settings;
}

int RunHeadless(const Options& options, engine::Engine& engine, const std::string& scene) {
  if (!LoadStartScene(engine, scene)) return 1;
  HeadlessScreen screen;
  soak::Soak soak(engine, SettingsFor(options), screen, &std::cout);
  for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
    engine.StepFrames(1, kFrame);
    // AfterFrame comes first in the test, so the frame in which a quit was requested is still
    // checked.
    if (!soak.AfterFrame() || engine.quitRequested()) break;
  }
  soak.Finish();
  return soak.exitCode();
}

int RunInWindow(const Options& options, engine::Engine& engine, const std::string& scene) {
  int exitCode = 0;
  auto loop = WindowedLoop::Start(options, engine, exitCode);
  if (!loop) return exitCode;
  if (!LoadStartScene(engine, scene)) return 1;
  WindowScreen screen(loop->window());
  soak::Soak soak(engine, SettingsFor(options), screen, &std::cout);
  // The hook refers to the local soak, so the loop must not be stepped once this function returns.
  // A false result ends the loop through WindowedLoop's own finish test.
  loop->afterFrame = [&soak] { return soak.AfterFrame(); };
  // As fast as frames can be drawn: the clock is fixed, so no frame waits for the display.
  while (loop->Step()) {
  }
  soak.Finish();
  // A failure of the loop itself takes precedence over the soak's verdict.
  return loop->exitCode() != 0 ? loop->exitCode() : soak.exitCode();
}

}  // namespace

// Owns the engine for the whole run; both runners only borrow it, so it outlives their screen,
// soak and window.
int RunSoak(const Options& options, std::unique_ptr<engine::Engine> engine,
            const std::string& scene) {
  if (options.headless) return RunHeadless(options, *engine, scene);
  return RunInWindow(options, *engine, scene);
}

}  // namespace veltrane::app

#endif
