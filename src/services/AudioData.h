// AudioData: one entry of the audio asset (clip, volume, pitch settings, music or sound) and the
// run-time state of the source that plays it. Quick repeats of a sound can climb in pitch.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Ref.h"

#include <string>

namespace Veltrane::Managers::Audio {

class AudioData {
 public:
  // Two plays closer together than this (game seconds) count as a quick repeat.
  static constexpr float MIN_TIME = 0.5f;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(AudioData, audioName));
    f(ENGINE_FIELD(AudioData, clip));
    f(ENGINE_FIELD(AudioData, volume));
    f(ENGINE_FIELD(AudioData, minPitch));
    f(ENGINE_FIELD(AudioData, maxPitch));
    f(ENGINE_FIELD(AudioData, pitchIncrementValue));
    f(ENGINE_FIELD(AudioData, picthIncreaseMode));
    f(ENGINE_FIELD(AudioData, isMusic));
  }

  const std::string& AudioName() const { return audioName; }
  const engine::AssetRef<engine::AudioClip>& Clip() const { return clip; }
  bool IsMusic() const { return isMusic; }
  engine::AudioSource* Source() const { return source.get(); }

  // Takes the source that plays this entry and puts it at rest (minimum pitch, entry volume).
  void Initialize(engine::AudioSource& audioSource);
  // One-shot of the clip at the entry's volume, after stepping or resetting the pitch.
  void PlaySound();
  void Reset();

  engine::Ref<engine::AudioSource> source;
  std::string audioName;
  engine::AssetRef<engine::AudioClip> clip;
  float volume = 1.f;
  float minPitch = 1.f;
  float maxPitch = 1.f;
  float pitchIncrementValue = 0.f;
  bool picthIncreaseMode = false;
  bool isMusic = false;
  float currentPitch = 0.f;
  float lastTime = 0.f;
};

}  // namespace Veltrane::Managers::Audio
