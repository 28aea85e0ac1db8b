// AudioDevice: the sound card. The game thread mixes ahead into a lock-free ring once per frame
// (the mixer and its parameters stay on the game thread, so nothing on the game side locks and a
// long frame never blocks the audio thread); SDL's callback on the audio thread only copies
// samples out, and plays silence if the game falls behind. With no device (no sound card) the
// game goes on with the headless mixer.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioSystem;
class SampleRing;

struct AudioDeviceOptions {
  int rate = 48000;
  int channels = 2;
  int bufferFrames = 512;   // frames per device callback
  int queuedFrames = 2048;  // how far ahead of the device the game keeps the ring filled
};

class AudioDevice {
 public:
  // Renders `frames` interleaved float frames of `channels` channels at `rate` into `out`.
  using MixFn = void (*)(void* user, float* out, int frames, int channels, int rate);

  // Opens the default output (or the driver SDL_AUDIODRIVER names) and starts it. Returns null
  // and sets `error` when there is none.
  static std::unique_ptr<AudioDevice> Open(const AudioDeviceOptions& options, std::string& error);
  // Opens the device, or logs once why there is none and returns null.
  static std::unique_ptr<AudioDevice> OpenOrLog(const AudioDeviceOptions& options);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  int rate() const { return rate_; }
  int channels() const { return channels_; }

  // Tops the ring up to the queued amount through `mix`. Call once per frame on the game thread.
  void Pump(MixFn mix, void* user);
  // Hands playback to the device: the engine's mixer runs at the device's rate and only when
  // Pump asks it to. Pump then takes `MixEngine` with the AudioSystem as `user`.
  void Drive(AudioSystem& audio);
  static void MixEngine(void* audioSystem, float* out, int frames, int channels, int rate);

  // Paused: the device plays silence and the ring keeps what it holds (window focus lost).
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Frames of real (not silent) samples the device has played so far.
  uint64_t playedFrames() const;

 private:
  AudioDevice() = default;
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t id_ = 0;
  int rate_ = 0, channels_ = 0, queuedFrames_ = 0;
  bool paused_ = false;
  std::unique_ptr<SampleRing> ring_;
  std::vector<float> scratch_;
  std::atomic<uint64_t> playedSamples_{0};
};

}  // namespace engine
