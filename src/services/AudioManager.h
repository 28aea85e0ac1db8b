// AudioManager: one audio source per AudioID, routed into the mixer's sound or music group, and
// the three exposed mixer parameters: sound volume, music volume (decibels) and the music
// low-pass cut-off (hertz), which muffles the music outside play and opens it while a level runs.
#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/tween/Tween.h"
#include "services/AudioData.h"
#include "services/AudioID.h"
#include "services/ScriptableAudio.h"

#include <map>
#include <string_view>

namespace Veltrane::Managers {

namespace Events {
class EventArgs;
}

class AudioManager : public engine::Behaviour {
 public:
  // The values the game writes into the mixer, unconverted.
  static constexpr float kFullVolume = 0.f;       // decibels
  static constexpr float kSilentVolume = -80.f;   // decibels
  static constexpr float kLowpassClosed = 100.f;  // hertz: muffled
  static constexpr float kLowpassOpen = 5000.f;   // hertz
  static constexpr float kLowpassSeconds = 1.f;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(AudioManager, scriptableAudio));
    f(ENGINE_FIELD(AudioManager, testAudioID));
    f(ENGINE_FIELD(AudioManager, soundMixerGroup));
    f(ENGINE_FIELD(AudioManager, musicMixerGroup));
  }

  // First call: one source per AudioID (music starts looping). Every call: volumes from the
  // settings switches and the closed filter, at once, and the bus handlers (again).
  void Initialize();

  // Throws std::out_of_range for an id without an entry (before Initialize).
  void PlayAudio(AudioID audioEnum);
  // The game's events play their sounds through this: the started manager's PlayAudio, or nothing
  // before the boot or without a game (a level tried on its own). Cheap: no search.
  static void Play(AudioID audioEnum);
  void PlayTestAudio() { PlayAudio(testAudioID); }

  // The immediate setters stop the parameter's tween first; the timed ones tween from the current
  // value in real time, so they run while the game is paused.
  void SetSoundVolume(float volume);
  void SetSoundVolume(float volume, float duration);
  void SetMusicVolume(float volume);
  void SetMusicVolume(float volume, float duration);
  void SetMusicLowpass(float cutoffFreq);
  void SetMusicLowpass(float cutoffFreq, float duration);

  void MusicFreqLow(Events::EventArgs* args);
  void MusicFreqHigh(Events::EventArgs* args);

  bool IsStarted() const { return isStarted; }

  void OnDestroy() override;

  engine::AssetRef<Audio::ScriptableAudio> scriptableAudio;
  AudioID testAudioID = AudioID::Collect;
  engine::AudioMixerGroupRef soundMixerGroup;
  engine::AudioMixerGroupRef musicMixerGroup;
  std::map<AudioID, Audio::AudioData*> soundDict;
  bool isInitlialize = false;
  engine::Tween soundTween;
  engine::Tween musicTween;
  engine::Tween musicLowpassTween;
  bool isStarted = false;

 private:
  void OnLevelStart(Events::EventArgs* args);
  void OnLevelLoaded(Events::EventArgs* args);
  void OnPause(Events::EventArgs* args);
  void OnResume(Events::EventArgs* args);
  void OnLevelSuccess(Events::EventArgs* args);
  void OnLevelFail(Events::EventArgs* args);
  void OnCurrencyEarned(Events::EventArgs* args);

  static void SetNow(engine::AudioMixerGroupRef& group, std::string_view parameter,
                     engine::Tween& tween, float value);
  static void TweenTo(engine::AudioMixerGroupRef& group, std::string_view parameter,
                      engine::Tween& tween, float value, float duration);

  static inline AudioManager* current_ = nullptr;  // the started manager, while it lives
};

}  // namespace Veltrane::Managers
