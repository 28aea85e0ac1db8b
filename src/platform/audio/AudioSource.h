// AudioSource: a component that plays clips into a mixer group. Play() starts the source's own
// clip (looping if set); PlayOneShot() mixes a clip once over whatever the source plays, so quick
// repeats overlap. Pitch resamples (2 plays an octave higher and twice as fast) and applies to
// every voice of the source, like its volume.
#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"

#include <memory>

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Behaviour {
 public:
  static constexpr float kMaxPitch = 8.f;

  ~AudioSource() override;

  AssetRef<AudioClip> clip;
  AudioMixerGroupRef output;  // unset: straight to the output, past every mixer
  bool playOnAwake = true;    // starts the clip each time the source becomes active and enabled
  bool loop = false;
  bool mute = false;
  float volume = 1.f;  // 0..1
  float pitch = 1.f;   // 0..8; 0 holds the voices where they are

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(AudioSource, clip));
    f(ENGINE_FIELD(AudioSource, output));
    f(ENGINE_FIELD(AudioSource, playOnAwake));
    f(ENGINE_FIELD(AudioSource, loop));
    f(ENGINE_FIELD(AudioSource, mute));
    f(ENGINE_FIELD(AudioSource, volume));
    f(ENGINE_FIELD(AudioSource, pitch));
  }

  // Starts `clip` from its beginning (restarting it if it plays); one-shots keep playing.
  // A source that is not active and enabled does not play (a warning names it).
  void Play();
  // Plays `clip` once at volume × volumeScale on top of what plays. A null clip does nothing.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.f);
  // Stops the clip and every one-shot of this source.
  void Stop();
  // True while the clip or a one-shot of this source is sounding.
  bool isPlaying() const { return voices_ > 0; }
  // Voices of this source sounding now (the clip and its one-shots).
  int voiceCount() const { return voices_; }
  // Seconds into the playing clip (0 when it is not playing).
  float time() const;

  // Routes the source (and what it plays now) into `group`. Changes made to `output` directly
  // take effect at the next play.
  void SetOutputAudioMixerGroup(AudioMixerGroupRef group);
  // The group the source mixes into, or null (unset, or a name the mixer lacks).
  AudioMixerGroup* outputGroup() const { return group_; }

 protected:
  void EngineEnable() override;
  void EngineDisable() override;
  void EngineDestroy() override;

 private:
  friend class AudioSystem;
  AudioSystem* System() const;
  void StartClip();
  void RouteOutput();
  AudioMixerGroup* group_ = nullptr;  // `output` as resolved at the last play
  int mainVoice_ = -1;                // the voice of Play(), if sounding
  int voices_ = 0;
};

}  // namespace engine
