/*
 * Plays mixed sound through SDL by way of a ring buffer. Open starts the device, Pump on the game
 * thread mixes what the ring lacks, and the callback drains it on the audio thread. The two
 * threads share only the ring and the counter of played samples. Drive must come before pumping
 * with MixEngine, which ignores the rate it is handed.
 */
#include "platform/audio/device/AudioDevice.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/device/QuietAlsa.h"
#include "platform/audio/device/SampleRing.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(const AudioDeviceOptions& o, std::string& error) {
  // A failed open is told once, below; alsa-lib would otherwise print its own lines first.
  QuietAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio output: ") + SDL_GetError();
    return nullptr;
  }
  // SDL keeps this raw pointer as user data; returning the unique_ptr does not move the object.
  std::unique_ptr<AudioDevice> d(new AudioDevice());
  SDL_AudioSpec want{};
  want.freq = o.rate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(o.channels);
  want.samples = static_cast<Uint16>(o.bufferFrames);
  want.callback = &AudioDevice::Callback;
  want.userdata = d.get();
  SDL_AudioSpec have{};
  // The format and channel count stay as asked (SDL converts); only the rate may differ.
  d->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (d->id_ == 0) {
    error = std::string("no audio output: ") + SDL_GetError();
    // The destructor does nothing while the id is 0, so the subsystem is released here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  d->rate_ = have.freq;
  d->channels_ = have.channels;
  // At least two device buffers are kept queued. With 2048 frames asked for and a 512-frame device
  // buffer it stays 2048; a 2048-frame buffer raises it to 4096.
  d->queuedFrames_ = std::max(o.queuedFrames, static_cast<int>(have.samples) * 2);
  d->ring_ = std::make_unique<SampleRing>(static_cast<size_t>(d->queuedFrames_ * d->channels_) * 2);
  d->scratch_.resize(static_cast<size_t>(d->queuedFrames_ * d->channels_));
  // SDL opens devices paused, so no callback can run before the ring exists.
  SDL_PauseAudioDevice(d->id_, 0);
  return d;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenOrLog(const AudioDeviceOptions& options) {
  std::string error;
  auto device = Open(options, error);
  if (!device) log::Info(error + "; sound goes on with the headless mixer");
  return device;
}

AudioDevice::~AudioDevice() {
  // Closed here, before the members go, because the callback reads the ring.
  if (id_) {
    SDL_CloseAudioDevice(id_);  // waits for a running callback to finish
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* d = static_cast<AudioDevice*>(self);
  const size_t real =
      d->ring_->Read(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
  d->playedSamples_.fetch_add(real, std::memory_order_relaxed);
}

void AudioDevice::Pump(MixFn mix, void* user) {
  if (!mix) return;
  const size_t want = static_cast<size_t>(queuedFrames_ * channels_);
  const size_t have = ring_->size();
  if (have >= want) return;
  // With 4096 samples wanted and 3072 queued in stereo, 512 frames are mixed. The callback can
  // only make more room meanwhile, so the write fits.
  const int frames = static_cast<int>((want - have) / static_cast<size_t>(channels_));
  if (frames <= 0) return;
  mix(user, scratch_.data(), frames, channels_, rate_);
  ring_->Write(scratch_.data(), static_cast<size_t>(frames * channels_));
}

void AudioDevice::Drive(AudioSystem& audio) {
  audio.SetSampleRate(rate_);
  audio.SetDeviceDriven(true);
}

void AudioDevice::MixEngine(void* audioSystem, float* out, int frames, int channels, int) {
  auto* audio = static_cast<AudioSystem*>(audioSystem);
  if (channels == 2) {
    audio->Render(out, frames);
    return;
  }
  // The mixer makes stereo; other layouts get it through a kept buffer, downmixed or spread.
  thread_local std::vector<float> stereo;
  stereo.resize(static_cast<size_t>(frames) * 2);
  audio->Render(stereo.data(), frames);
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      out[f * channels + c] =
          channels == 1 ? 0.5f * (stereo[f * 2] + stereo[f * 2 + 1]) : stereo[f * 2 + (c & 1)];
}

void AudioDevice::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  SDL_PauseAudioDevice(id_, paused ? 1 : 0);
}

uint64_t AudioDevice::playedFrames() const {
  return playedSamples_.load(std::memory_order_relaxed) / static_cast<uint64_t>(channels_);
}

}  // namespace engine
