// AudioDevice: the sound card. The game thread renders the mix (the mixer never runs on the audio
// thread, so its parameters need no locks) and queues it in a lock-free ring; the device's
// callback only copies samples out, and plays silence when the game falls behind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SampleRing;

struct AudioDeviceOptions {
  int rate = 48000;
  int channels = 2;
  int bufferFrames = 512;   // the device's own buffer
  int queuedFrames = 2048;  // how far ahead of the device the game keeps the ring filled
};

class AudioDevice {
 public:
  // Renders `frames` interleaved frames into `out`.
  using RenderFn = void (*)(void* user, float* out, int frames, int channels, int rate);

  // Opens the default output device (or the one SDL_AUDIODRIVER names); returns null and sets
  // `error` when there is none.
  static std::unique_ptr<AudioDevice> Open(const AudioDeviceOptions& options, std::string& error);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  int rate() const { return rate_; }
  int channels() const { return channels_; }
  // Tops the ring up to the queued amount, rendering through `render`. Call once per frame.
  void Pump(RenderFn render, void* user);
  // Paused: the device plays silence and the ring keeps what it holds.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Total frames the device callback has consumed with real samples (for tests and stats).
  uint64_t playedFrames() const;

 private:
  AudioDevice() = default;
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t id_ = 0;
  int rate_ = 0, channels_ = 0, queuedFrames_ = 0;
  bool paused_ = false;
  std::unique_ptr<SampleRing> ring_;
  std::vector<float> scratch_;
  struct Counters;
  std::unique_ptr<Counters> counters_;
};

}  // namespace engine
