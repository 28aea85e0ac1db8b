// AudioSystem: the engine's voice list and mixer. Sources start voices; Render() mixes them into
// interleaved float stereo: each voice resampled by its source's pitch and scaled by its volume,
// summed into its mixer group, each group low-passed at its cut-off and scaled by its volume in
// decibels, then summed into its parent group and finally the output.
//
// Headless, no device listens: each frame moves every play on by the frame's real time worth of
// sound without mixing it, so plays start, advance and end as they would on a device. With a sound
// device, SetDeviceDriven(true) hands the pacing to the device side: it calls Render() on the game
// thread, once a frame, into a lock-free ring that the device's callback only copies out of, so the
// game side never waits on a lock. Render() allocates nothing.
#pragma once

#include "platform/app/System.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioMixer;
class AudioSource;
class Engine;

// One sounding clip. Free when `source` is null.
struct Voice {
  AudioSource* source = nullptr;
  std::shared_ptr<const AudioClip> clip;
  double position = 0;  // in clip frames, fractional while resampling
  float volumeScale = 1.f;
  bool loop = false;
  uint64_t serial = 0;  // start order, to replace the oldest voice when every voice sounds
};

class AudioSystem : public System {
 public:
  static constexpr int kMaxVoices = 64;
  static constexpr int kChunkFrames = 256;  // Render works through the buffer in chunks this long
  static constexpr int kDefaultSampleRate = 48000;

  // Last: the sound of everything the frame changed.
  static constexpr SystemOrder kOrder = SystemOrder::Audio;

  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  int sampleRate() const { return sampleRate_; }
  // Output sample rate (e.g. the device's); clamped to 8000..192000.
  void SetSampleRate(int rate);

  // With a device mixing, engine frames no longer advance playback.
  void SetDeviceDriven(bool deviceDriven) { deviceDriven_ = deviceDriven; }
  bool deviceDriven() const { return deviceDriven_; }

  // Writes `frames` frames of interleaved stereo (2 × frames floats) into `out`, overwriting it.
  void Render(float* out, int frames);

  const Voice* voices() const { return voices_; }
  int voiceCount() const { return active_; }

  // Used by AudioSource. Returns the voice index, or -1 when the clip is null or empty.
  int StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale,
                 bool loop);
  void StopVoice(int index);
  void StopVoices(AudioSource& source);
  // Makes Render() mix the groups of `mixer` (once per mixer; its buses are sized here).
  void UseMixer(const std::shared_ptr<AudioMixer>& mixer);

  void OnRender() override;

 private:
  double StepOf(const Voice& v) const;  // clip frames per output frame, by the source's pitch
  void MixVoice(Voice& v, int index, float* dst, int frames);
  // Moves a voice on by `frames` output frames as MixVoice would, and ends it the same way.
  void SkipVoice(Voice& v, int index, int frames);
  void MixChunk(float* out, int frames);
  void FreeVoice(int index);

  Voice voices_[kMaxVoices];
  int active_ = 0;
  uint64_t nextSerial_ = 1;
  int sampleRate_ = kDefaultSampleRate;
  bool deviceDriven_ = false;
  double pendingFrames_ = 0;  // headless: output frames owed for elapsed real time
  std::vector<std::shared_ptr<AudioMixer>> mixers_;  // mixers any voice has routed into
  Engine& engine_;
};

}  // namespace engine
