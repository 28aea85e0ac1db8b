#include "platform/audio/device/AudioDevice.h"

#include "platform/audio/device/SampleRing.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

namespace engine {

struct AudioDevice::Counters {
  std::atomic<uint64_t> playedSamples{0};
};

std::unique_ptr<AudioDevice> AudioDevice::Open(const AudioDeviceOptions& o, std::string& error) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio output: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<AudioDevice> d(new AudioDevice());
  SDL_AudioSpec want{};
  want.freq = o.rate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(o.channels);
  want.samples = static_cast<Uint16>(o.bufferFrames);
  want.callback = &AudioDevice::Callback;
  want.userdata = d.get();
  SDL_AudioSpec have{};
  d->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (d->id_ == 0) {
    error = std::string("no audio output: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  d->rate_ = have.freq;
  d->channels_ = have.channels;
  d->queuedFrames_ = std::max(o.queuedFrames, static_cast<int>(have.samples) * 2);
  d->ring_ = std::make_unique<SampleRing>(static_cast<size_t>(d->queuedFrames_ * d->channels_) * 2);
  d->scratch_.resize(static_cast<size_t>(d->queuedFrames_ * d->channels_));
  d->counters_ = std::make_unique<Counters>();
  SDL_PauseAudioDevice(d->id_, 0);
  return d;
}

AudioDevice::~AudioDevice() {
  if (id_) {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* d = static_cast<AudioDevice*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  const size_t count = static_cast<size_t>(bytes) / sizeof(float);
  const size_t real = d->ring_->Read(out, count);
  d->counters_->playedSamples.fetch_add(real, std::memory_order_relaxed);
}

void AudioDevice::Pump(RenderFn render, void* user) {
  if (!render) return;
  const size_t want = static_cast<size_t>(queuedFrames_ * channels_);
  const size_t have = ring_->size();
  if (have >= want) return;
  const int frames = static_cast<int>((want - have) / static_cast<size_t>(channels_));
  if (frames <= 0) return;
  render(user, scratch_.data(), frames, channels_, rate_);
  ring_->Write(scratch_.data(), static_cast<size_t>(frames * channels_));
}

void AudioDevice::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  SDL_PauseAudioDevice(id_, paused ? 1 : 0);
}

uint64_t AudioDevice::playedFrames() const {
  return counters_->playedSamples.load(std::memory_order_relaxed) /
         static_cast<uint64_t>(channels_);
}

}  // namespace engine
