// AudioDevice: the sound card. Its callback, on SDL's audio thread, asks the mixer for each
// buffer; the mixer takes the game thread's parameter changes without the game side locking.
// With no device (no sound card, a muted machine) the game goes on with the headless mixer.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct AudioDeviceOptions {
  int rate = 48000;
  int channels = 2;
  int bufferFrames = 512;  // frames per callback
};

class AudioDevice {
 public:
  // Renders `frames` interleaved float frames of `channels` channels at `rate` into `out`.
  // Runs on the audio thread.
  using MixFn = void (*)(void* user, float* out, int frames, int channels, int rate);

  // Opens the default output (or the driver SDL_AUDIODRIVER names) and starts it. Returns null
  // and sets `error` when there is none.
  static std::unique_ptr<AudioDevice> Open(const AudioDeviceOptions& options, MixFn mix, void* user,
                                           std::string& error);
  // Opens the device, or logs once why there is none and returns null.
  static std::unique_ptr<AudioDevice> OpenOrLog(const AudioDeviceOptions& options, MixFn mix,
                                                void* user);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  int rate() const { return rate_; }
  int channels() const { return channels_; }
  // Paused: the device stops asking for sound (window focus lost).
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Frames the device has asked the mixer for so far.
  uint64_t mixedFrames() const { return mixedFrames_.load(std::memory_order_relaxed); }

 private:
  AudioDevice() = default;
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t id_ = 0;
  int rate_ = 0, channels_ = 0;
  bool paused_ = false;
  MixFn mix_ = nullptr;
  void* user_ = nullptr;
  std::atomic<uint64_t> mixedFrames_{0};
};

}  // namespace engine
