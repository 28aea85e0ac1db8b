#include "app/WindowedLoop.h"

#include "app/FirstFrameSignal.h"
#include "platform/app/Engine.h"
#include "platform/app/window/GameWindow.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/device/AudioDevice.h"
#include "platform/log/Log.h"
#include "platform/render/gl/Screenshot.h"

namespace veltrane::app {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;  // the step of a screenshot run's manual clock
[[maybe_unused]] constexpr int kBrowserSoundBufferFrames = 1024;

}  // namespace

WindowedLoop::WindowedLoop(const Options& options, engine::Engine& engine)
    : options_(options), engine_(engine), screenshot_(!options.screenshot.empty()) {
  frames_ = options.frames > 0 ? options.frames : (screenshot_ ? 1 : 0);
}

WindowedLoop::~WindowedLoop() = default;

std::unique_ptr<WindowedLoop> WindowedLoop::Start(const Options& options, engine::Engine& engine,
                                                  int& exitCode) {
  std::unique_ptr<WindowedLoop> loop(new WindowedLoop(options, engine));
  engine::WindowOptions wo;
  if (options.windowWidth > 0 && options.windowHeight > 0) {
    wo.width = options.windowWidth;
    wo.height = options.windowHeight;
  }
  wo.hidden = loop->screenshot_;
  // A picture can be drawn without a display, and must be when asked to stay headless.
  if (loop->screenshot_)
    wo.offscreen = options.headless ? engine::WindowOptions::Offscreen::Always
                                    : engine::WindowOptions::Offscreen::WithoutDisplay;
  std::string error;
  loop->window_ = engine::GameWindow::Open(engine, wo, error);
  if (!loop->window_) {
    engine::log::Error(error);
    exitCode = 2;
    return nullptr;
  }
  // With a device the engine's mixer plays through it; without one it runs headless.
  engine::AudioDeviceOptions sound;
#ifdef __EMSCRIPTEN__
  // The page asks for sound on the game's own thread, between frames: a longer buffer rides out a
  // slow frame on a phone.
  sound.bufferFrames = kBrowserSoundBufferFrames;
#endif
  loop->audio_ = engine::AudioDevice::OpenOrLog(sound);
  loop->mixer_ = engine.Find<engine::AudioSystem>();
  if (loop->audio_ && loop->mixer_) loop->audio_->Drive(*loop->mixer_);
  engine::AudioDevice* audio = loop->audio_.get();
  loop->window_->onFocusChanged = [audio](bool focused) {
    if (audio) audio->SetPaused(!focused);
  };
  exitCode = 0;
  return loop;
}

bool WindowedLoop::Finished() const {
  return (frames_ > 0 && frame_ >= frames_) || engine_.quitRequested() || hookDone_;
}

bool WindowedLoop::Step() {
  if (Finished()) return false;
  window_->PollEvents();
  if (engine_.manualClock())
    engine_.StepFrames(1, kFixedFrame);
  else
    engine_.Step();
  if (audio_ && mixer_) audio_->Pump(&engine::AudioDevice::MixEngine, mixer_);
  if (afterFrame && !afterFrame()) hookDone_ = true;
  ++frame_;
  if (screenshot_ && frame_ == frames_) {
    const std::string failure = engine::WriteScreenshot(window_->backend(), options_.screenshot);
    if (!failure.empty()) {
      engine::log::Error(failure);
      exitCode_ = 1;
      return false;
    }
    engine::log::Info("wrote the screenshot '" + options_.screenshot + "' of frame " +
                      std::to_string(frames_));
  }
  window_->Present();
  SignalFirstFrame();
  return !Finished();
}

void WindowedLoop::WaitForNextFrame() {
  if (!screenshot_) window_->WaitForNextFrame();
}

}  // namespace veltrane::app
