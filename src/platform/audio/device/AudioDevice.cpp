#include "platform/audio/device/AudioDevice.h"

#include "platform/log/Log.h"

#include <SDL.h>

#include <cstring>

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(const AudioDeviceOptions& o, MixFn mix, void* user,
                                               std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio output: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<AudioDevice> d(new AudioDevice());
  d->mix_ = mix;
  d->user_ = user;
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
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  d->rate_ = have.freq;
  d->channels_ = have.channels;
  SDL_PauseAudioDevice(d->id_, 0);
  return d;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenOrLog(const AudioDeviceOptions& options, MixFn mix,
                                                    void* user) {
  std::string error;
  auto device = Open(options, mix, user, error);
  if (!device) log::Info(error + "; sound goes on with the headless mixer");
  return device;
}

AudioDevice::~AudioDevice() {
  if (id_) {
    SDL_CloseAudioDevice(id_);  // waits for a running callback to finish
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* d = static_cast<AudioDevice*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float)) / d->channels_;
  auto* out = reinterpret_cast<float*>(stream);
  if (d->mix_)
    d->mix_(d->user_, out, frames, d->channels_, d->rate_);
  else
    std::memset(stream, 0, static_cast<size_t>(bytes));
  d->mixedFrames_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
}

void AudioDevice::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  SDL_PauseAudioDevice(id_, paused ? 1 : 0);
}

}  // namespace engine
