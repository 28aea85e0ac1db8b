/*
 * Gives each AudioID its own source, and steers sound volume, music volume and the music's
 * low-pass filter through mixer parameters. Initialize builds the sources, applies the player's
 * settings and registers the event handlers, which then muffle or open the music and play result
 * sounds. Each mixer parameter has one tween handle, shared by its instant and timed setters, so
 * the latest request wins. The static Play reaches the instance through current_.
 */
#include "services/AudioManager.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"

#include <stdexcept>
#include <string>

namespace Veltrane::Managers {

using Events::EventHandler;

namespace {
constexpr std::string_view kSoundVolume = "SoundVolume";
constexpr std::string_view kMusicVolume = "MusicVolume";
constexpr std::string_view kMusicLowpass = "MusicLowpass";
}  // namespace

void AudioManager::Initialize() {
  // Guards the sources alone, since a second pass would add another set of components to the
  // object.
  if (!isInitlialize) {
    isInitlialize = true;
    auto& entries = scriptableAudio->audioData;
    for (int value = 0; value < kAudioIDCount; ++value) {
      // Checks the asset at start-up instead of at the first play: with seven entries, value 7
      // (Music) throws. Entries past kAudioIDCount are ignored.
      if (static_cast<size_t>(value) >= entries.size())
        throw std::out_of_range("AudioManager: the audio asset has no entry for AudioID " +
                                std::to_string(value));
      Audio::AudioData& entry = entries[static_cast<size_t>(value)];
      // The map stores addresses inside the asset's entry list, so that list must not grow or be
      // replaced while the manager is in use.
      soundDict.emplace(static_cast<AudioID>(value), &entry);
      // A source per entry keeps pitch separate: a climbing repeat of one sound leaves the others
      // alone.
      auto* source = gameObject().AddComponent<engine::AudioSource>();
      entry.Initialize(*source);
      // Music needs the source's own clip and Play to loop; other entries go through PlayOneShot
      // and need only the mixer group.
      if (entry.IsMusic()) {
        source->SetOutputAudioMixerGroup(musicMixerGroup);
        source->loop = true;
        source->clip = entry.Clip();
        source->Play();
      } else {
        source->SetOutputAudioMixerGroup(soundMixerGroup);
      }
    }
  }
  // Only the sources are made once: a repeated call sets the parameters and registers again.
  MainManager* root = MainManager::Instance();
  // The main manager, its settings and its event manager must exist by now, as they are used
  // directly.
  const auto* settings = root->SettingsManager();
  SetSoundVolume(settings->SoundFx() ? kFullVolume : kSilentVolume);
  SetMusicVolume(settings->Music() ? kFullVolume : kSilentVolume);
  // The music starts muffled and opens up at LevelStart.
  SetMusicLowpass(kLowpassClosed);

  Events::EventManager* bus = root->EventManager();
  const EventHandler low = EventHandler::Bind<&AudioManager::MusicFreqLow>(this);
  bus->Register(EventTypes::LevelStart, EventHandler::Bind<&AudioManager::OnLevelStart>(this),
                false);
  // The results muffle the music (MusicFreqLow) and play their sounds.
  bus->Register(EventTypes::LevelFail, EventHandler::Bind<&AudioManager::OnLevelFail>(this), false);
  bus->Register(EventTypes::LevelSuccess, EventHandler::Bind<&AudioManager::OnLevelSuccess>(this),
                false);
  bus->Register(EventTypes::OnRestartClick, low, false);
  bus->Register(EventTypes::LevelLoaded, EventHandler::Bind<&AudioManager::OnLevelLoaded>(this),
                false);
  bus->Register(EventTypes::OnPause, EventHandler::Bind<&AudioManager::OnPause>(this), false);
  bus->Register(EventTypes::OnResume, EventHandler::Bind<&AudioManager::OnResume>(this), false);
  bus->Register(EventTypes::CurrencyEarned,
                EventHandler::Bind<&AudioManager::OnCurrencyEarned>(this), false);
  // Set last, so the static Play does nothing until the setup above has gone through.
  current_ = this;
}

void AudioManager::OnDestroy() {
  // Compares first, so destroying an older manager does not clear a newer one that has taken over.
  if (current_ == this) current_ = nullptr;
}

void AudioManager::Play(AudioID audioEnum) {
  // Without a current manager the request is dropped silently, whereas PlayAudio throws for an ID
  // that is not in the map.
  if (current_) current_->PlayAudio(audioEnum);
}

void AudioManager::PlayAudio(AudioID audioEnum) {
  auto it = soundDict.find(audioEnum);
  if (it == soundDict.end())
    throw std::out_of_range("AudioManager: no sound for AudioID " +
                            std::to_string(static_cast<int>(audioEnum)) + " (not initialised yet)");
  it->second->PlaySound();
}

void AudioManager::SetSoundVolume(float volume) {
  SetNow(soundMixerGroup, kSoundVolume, soundTween, volume);
}
void AudioManager::SetSoundVolume(float volume, float duration) {
  TweenTo(soundMixerGroup, kSoundVolume, soundTween, volume, duration);
}
void AudioManager::SetMusicVolume(float volume) {
  SetNow(musicMixerGroup, kMusicVolume, musicTween, volume);
}
void AudioManager::SetMusicVolume(float volume, float duration) {
  TweenTo(musicMixerGroup, kMusicVolume, musicTween, volume, duration);
}
void AudioManager::SetMusicLowpass(float cutoffFreq) {
  SetNow(musicMixerGroup, kMusicLowpass, musicLowpassTween, cutoffFreq);
}
void AudioManager::SetMusicLowpass(float cutoffFreq, float duration) {
  TweenTo(musicMixerGroup, kMusicLowpass, musicLowpassTween, cutoffFreq, duration);
}

void AudioManager::MusicFreqLow(Events::EventArgs*) {
  SetMusicLowpass(kLowpassClosed, kLowpassSeconds);
}
void AudioManager::MusicFreqHigh(Events::EventArgs*) {
  SetMusicLowpass(kLowpassOpen, kLowpassSeconds);
}

void AudioManager::OnLevelStart(Events::EventArgs*) {
  SetMusicLowpass(kLowpassOpen, kLowpassSeconds);
  // Lets pause and resume move the filter. OnLevelLoaded clears it, so a resume before the next
  // start leaves the music muffled.
  isStarted = true;
}
void AudioManager::OnLevelLoaded(Events::EventArgs*) {
  isStarted = false;
}
void AudioManager::OnPause(Events::EventArgs*) {
  if (isStarted) SetMusicLowpass(kLowpassClosed, kLowpassSeconds);
}
void AudioManager::OnResume(Events::EventArgs*) {
  if (isStarted) SetMusicLowpass(kLowpassOpen, kLowpassSeconds);
}

void AudioManager::OnLevelSuccess(Events::EventArgs* args) {
  MusicFreqLow(args);
  PlayAudio(AudioID::Win);
}
void AudioManager::OnLevelFail(Events::EventArgs* args) {
  MusicFreqLow(args);
  PlayAudio(AudioID::Fail);
}
void AudioManager::OnCurrencyEarned(Events::EventArgs*) {
  PlayAudio(AudioID::Collect);
}

void AudioManager::SetNow(engine::AudioMixerGroupRef& group, std::string_view parameter,
                          engine::Tween& tween, float value) {
  // A tween still running would overwrite the new value at its next step.
  tween.Kill();
  if (group.mixer) group.mixer->SetFloat(parameter, value);
}

void AudioManager::TweenTo(engine::AudioMixerGroupRef& group, std::string_view parameter,
                           engine::Tween& tween, float value, float duration) {
  tween.Kill();  // where it stands: the new tween starts from the value reached
  // Stays the starting value when the group has no mixer; the tween then runs without writing
  // anything.
  float start = 0.f;
  if (group.mixer) group.mixer->GetFloat(parameter, start);
  // The callback runs after this call returns, so it shares ownership of the mixer and owns a copy
  // of the name; it uses neither the manager nor the string view.
  std::shared_ptr<engine::AudioMixer> mixer = group.mixer;
  const std::string name(parameter);
  // Starting from the value read back avoids a jump: if a move from 0 to 10 is cut off at 4, a new
  // one to 0 runs from 4 down.
  tween = engine::tween::Number(start, value, duration, [mixer, name](float v) {
            if (mixer) mixer->SetFloat(name, v);
          }).SetUpdate(true);
}

}  // namespace Veltrane::Managers

ENGINE_REGISTER(Veltrane::Managers::AudioManager);
