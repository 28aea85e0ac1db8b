/*
 * Starts and stops voices in the engine's AudioSystem on behalf of one component. The system holds
 * the playback state and points back at the source, keeping voices_ and mainVoice_ up to date as
 * voices start and end. Those back pointers are why disabling, destroying and the destructor all
 * stop the source's voices.
 */
#include "platform/audio/AudioSource.h"

#include "platform/app/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"

namespace engine {

AudioSource::~AudioSource() {
  if (voices_ > 0)
    if (AudioSystem* s = System()) s->StopVoices(*this);
}

AudioSystem* AudioSource::System() const {
  Engine* e = Engine::TryCurrent();
  return e ? e->Find<AudioSystem>() : nullptr;
}

void AudioSource::RouteOutput() {
  group_ = output.Resolve();
  if (!group_ && output.mixer)
    log::Warn("audio source on '" + name() + "': mixer '" + output.mixer->path() +
              "' has no group '" + output.group + "'; it plays unrouted");
}

// The old voice is stopped even when no clip is set. Routing comes before StartVoice, which reads
// group_ to decide whether the mixer needs registering.
void AudioSource::StartClip() {
  AudioSystem* s = System();
  if (!s) return;
  if (mainVoice_ >= 0) s->StopVoice(mainVoice_);
  RouteOutput();
  if (clip) mainVoice_ = s->StartVoice(*this, clip, 1.f, loop);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    log::Warn("audio source on '" + name() + "' is not active and enabled; it does not play");
    return;
  }
  StartClip();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!isActiveAndEnabled()) {
    log::Warn("audio source on '" + name() + "' is not active and enabled; it does not play");
    return;
  }
  AudioSystem* s = System();
  if (!s) return;
  // The group belongs to the source, not the voice, so this also moves voices already sounding if
  // `output` has changed.
  RouteOutput();
  s->StartVoice(*this, oneShot, volumeScale, false);
}

void AudioSource::Stop() {
  if (voices_ > 0)
    if (AudioSystem* s = System()) s->StopVoices(*this);
}

float AudioSource::time() const {
  AudioSystem* s = System();
  if (!s || mainVoice_ < 0) return 0.f;
  const Voice& v = s->voices()[mainVoice_];
  // Position counts clip frames, so pitch does not enter: frame 24000 of a 48000 Hz clip is 0.5
  // seconds.
  return static_cast<float>(v.position / v.clip->frequency());
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroupRef group) {
  output = std::move(group);
  RouteOutput();
  // Voices already sounding switch group without a new StartVoice, so the mixer must be registered
  // here to have its buses sized and mixed.
  if (AudioSystem* s = System(); s && output.mixer) s->UseMixer(output.mixer);
}

void AudioSource::EngineEnable() {
  Behaviour::EngineEnable();
  if (playOnAwake && clip) StartClip();
}

void AudioSource::EngineDisable() {
  Stop();
  Behaviour::EngineDisable();
}

void AudioSource::EngineDestroy() {
  Stop();
  Behaviour::EngineDestroy();
}

ENGINE_REGISTER(AudioSource);

}  // namespace engine
