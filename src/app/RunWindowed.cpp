// The windowed run: a window with the GL renderer, the sound device, one engine frame per
// displayed frame at the game's target rate; optionally a screenshot of the last frame.
#include "app/Options.h"

#include "app/FirstFrameSignal.h"
#include "platform/app/Engine.h"
#include "platform/app/window/GameWindow.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/device/AudioDevice.h"
#include "platform/log/Log.h"
#include "platform/render/gl/Screenshot.h"

#include <iostream>

namespace veltrane::app {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;  // the step of a screenshot run's manual clock

}  // namespace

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

int RunWindowed(const Options& options, engine::Engine& engine) {
  const bool screenshot = !options.screenshot.empty();
  engine::WindowOptions wo;
  wo.hidden = screenshot;
  // A picture can be drawn without a display, and must be when asked to stay headless.
  if (screenshot)
    wo.offscreen = options.headless ? engine::WindowOptions::Offscreen::Always
                                    : engine::WindowOptions::Offscreen::WithoutDisplay;
  std::string error;
  auto window = engine::GameWindow::Open(engine, wo, error);
  if (!window) {
    engine::log::Error(error);
    return 2;
  }
  // With a device the engine's mixer plays through it; without one it runs headless.
  auto audio = engine::AudioDevice::OpenOrLog({});
  auto* mixer = engine.Find<engine::AudioSystem>();
  if (audio && mixer) audio->Drive(*mixer);
  window->onFocusChanged = [&audio](bool focused) {
    if (audio) audio->SetPaused(!focused);
  };

  const int frames = options.frames > 0 ? options.frames : (screenshot ? 1 : 0);
  for (int i = 0; (frames == 0 || i < frames) && !engine.quitRequested(); ++i) {
    window->PollEvents();
    if (engine.manualClock())
      engine.StepFrames(1, kFixedFrame);
    else
      engine.Step();
    if (audio && mixer) audio->Pump(&engine::AudioDevice::MixEngine, mixer);
    if (screenshot && i == frames - 1) {
      const std::string failure = engine::WriteScreenshot(window->backend(), options.screenshot);
      if (!failure.empty()) {
        engine::log::Error(failure);
        return 1;
      }
      engine::log::Info("wrote the screenshot '" + options.screenshot + "' of frame " +
                        std::to_string(frames));
    }
    window->Present();
    SignalFirstFrame();
    if (!screenshot) window->WaitForNextFrame();
  }
  return 0;
}

}  // namespace veltrane::app
