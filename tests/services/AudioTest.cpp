/*
 * Drives the audio manager through a booted game and reads the results back from the mixer, the
 * audio sources and the event chains. The stored switches decide the starting volumes, level
 * events open and close a low-pass filter on the music, and setters move the volumes at once or by
 * tween. Checks in the middle of a tween count frames, so they depend on the tween lengths and on
 * steps of a sixtieth of a second. The pitch test at the end needs no game boot: it drives one
 * sound entry on a bare source.
 */
#include "core/events/EventManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"
#include "support/GameFixture.h"

#include <memory>
#include <stdexcept>
#include <vector>

using testing_support::GameTest;
using Veltrane::Managers::AudioManager;
using Veltrane::Managers::Audio::AudioData;

namespace {

class AudioTest : public GameTest {
 protected:
  // The catalogue and both switches must be in place before the base Boot runs, because the
  // settings read the stored values only then. The result is also kept in root, which Param and
  // Raise use, so neither may be called before this.
  AudioManager& Boot(bool soundFx = true, bool music = true) {
    TemplateCatalogue(2);
    // The switches as a previous run stored them; the settings read them at boot.
    prefs().SetInt("SoundFxState", soundFx ? 1 : 0);
    prefs().SetInt("MusicState", music ? 1 : 0);
    root = GameTest::Boot();
    return *root->AudioManager();
  }
  // The mixer writes through the reference. A missing parameter fails the expectation but does not
  // stop the test, and the caller then gets -1, which is none of the volumes expected here.
  float Param(const char* name) {
    float value = -1.f;
    EXPECT_TRUE(root->AudioManager()->musicMixerGroup.mixer->GetFloat(name, value)) << name;
    return value;
  }
  void Raise(EventTypes type) { root->EventManager()->InvokeEvent(type, nullptr); }
  Veltrane::Managers::MainManager* root = nullptr;
};

TEST_F(AudioTest, BootSetsTheVolumesFromTheSwitchesAtOnceAndClosesTheFilter) {
  struct Case {
    bool soundFx, music;
    float sound, musicVolume;
  };
  for (const Case c :
       {Case{true, true, 0.f, 0.f}, Case{false, true, -80.f, 0.f}, Case{true, false, 0.f, -80.f}}) {
    SCOPED_TRACE(std::to_string(c.soundFx) + std::to_string(c.music));
    // Each case needs a game of its own, as the volumes are set from the switches during boot. The
    // old engine goes first, and the watcher starts empty again before the next Boot.
    engine.reset();
    watcher = {};
    AudioManager& audio = Boot(c.soundFx, c.music);
    EXPECT_EQ(Param("SoundVolume"), c.sound);
    EXPECT_EQ(Param("MusicVolume"), c.musicVolume);
    EXPECT_EQ(Param("MusicLowpass"), AudioManager::kLowpassClosed);
    EXPECT_FALSE(audio.soundTween.IsActive());
    EXPECT_FALSE(audio.musicTween.IsActive());
  }
}

TEST_F(AudioTest, BootMakesOneSourcePerIdAndLoopsTheMusicAtRestPitch) {
  AudioManager& audio = Boot();
  std::vector<engine::AudioSource*> sources;
  audio.gameObject().GetComponents<engine::AudioSource>(sources);
  ASSERT_EQ(sources.size(), static_cast<size_t>(kAudioIDCount));
  ASSERT_EQ(audio.soundDict.size(), static_cast<size_t>(kAudioIDCount));
  for (int id = 0; id < kAudioIDCount; ++id) {
    AudioData& entry = *audio.soundDict.at(static_cast<AudioID>(id));
    // The sources were added in id order, so the component at index id must be the one this entry
    // plays through. A change in the order of creation would show up here.
    ASSERT_EQ(entry.Source(), sources[static_cast<size_t>(id)]);
    ASSERT_NE(entry.Source()->outputGroup(), nullptr);
    EXPECT_EQ(entry.Source()->outputGroup()->name(), entry.IsMusic() ? "Music" : "Sound");
    EXPECT_EQ(entry.Source()->isPlaying(), entry.IsMusic()) << entry.AudioName();
    if (entry.IsMusic()) {
      EXPECT_TRUE(entry.Source()->loop);
      EXPECT_EQ(entry.Source()->pitch, entry.minPitch);
    }
  }
  // A repeated start makes no new sources but registers its handlers again.
  audio.Initialize();
  sources.clear();
  audio.gameObject().GetComponents<engine::AudioSource>(sources);
  EXPECT_EQ(sources.size(), static_cast<size_t>(kAudioIDCount));
  EXPECT_EQ(root->EventManager()->ChainOf(EventTypes::OnPause).size(), 2u);
}

TEST_F(AudioTest, PlayAudioPlaysTheEntryOnceThroughTheSoundGroup) {
  AudioManager& audio = Boot();
  AudioData& put = *audio.soundDict.at(AudioID::Put);
  // The looping music already holds voices after the boot, so the total is compared with this
  // count and not with zero.
  const int before = engine->Get<engine::AudioSystem>().voiceCount();
  audio.PlayAudio(AudioID::Put);
  audio.PlayAudio(AudioID::Put);  // one-shots overlap on the same source
  EXPECT_EQ(put.Source()->voiceCount(), 2);
  EXPECT_EQ(engine->Get<engine::AudioSystem>().voiceCount(), before + 2);
  Step(60);  // the click is far shorter than a second
  EXPECT_EQ(put.Source()->voiceCount(), 0);

  // Before its start a manager knows no sound.
  auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<AudioManager>();
  EXPECT_THROW(fresh->PlayAudio(AudioID::Collect), std::out_of_range);
}

TEST_F(AudioTest, AnAssetWithTooFewEntriesFailsBeforeVolumesAndHandlers) {
  Boot();
  auto* second = engine::GameObject::Create("Second")->AddComponent<AudioManager>();
  second->scriptableAudio = std::make_shared<Veltrane::Managers::Audio::ScriptableAudio>();
  // Two entries are enough for the first two ids, so two sources get made before the lookup of the
  // third throws. Handlers are registered after that step, which is why the chain below must keep
  // its length: a half-started manager never hears an event.
  second->scriptableAudio->audioData.resize(2);
  const size_t handlers = root->EventManager()->ChainOf(EventTypes::LevelStart).size();
  EXPECT_THROW(second->Initialize(), std::out_of_range);
  std::vector<engine::AudioSource*> sources;
  second->gameObject().GetComponents<engine::AudioSource>(sources);
  EXPECT_EQ(sources.size(), 2u);
  EXPECT_EQ(root->EventManager()->ChainOf(EventTypes::LevelStart).size(), handlers);
}

TEST_F(AudioTest, TheFilterFollowsTheLevelFlow) {
  AudioManager& audio = Boot();
  // Before any level start, pausing leaves the filter alone.
  ASSERT_FALSE(audio.IsStarted());
  Raise(EventTypes::OnPause);
  EXPECT_FALSE(audio.musicLowpassTween.IsActive());

  ASSERT_TRUE(WaitForLevel());
  EXPECT_TRUE(audio.IsStarted());
  // The filter takes about a second to open, so 70 frames are past its end. The loop below uses
  // the same length: after 30 frames the value must lie between the two ends, and after 65 it must
  // be exactly on the target.
  Step(70);
  EXPECT_EQ(Param("MusicLowpass"), AudioManager::kLowpassOpen);

  struct Step_ {
    EventTypes event;
    float target;
  };
  for (const Step_ s : {Step_{EventTypes::OnPause, AudioManager::kLowpassClosed},
                        Step_{EventTypes::OnResume, AudioManager::kLowpassOpen},
                        Step_{EventTypes::OnRestartClick, AudioManager::kLowpassClosed}}) {
    Raise(s.event);
    Step(30);
    const float half = Param("MusicLowpass");
    EXPECT_GT(half, AudioManager::kLowpassClosed);
    EXPECT_LT(half, AudioManager::kLowpassOpen);
    Step(35);
    EXPECT_EQ(Param("MusicLowpass"), s.target);
  }

  // A win while the filter opens closes it from where the opening had got to.
  Raise(EventTypes::OnResume);
  Step(30);
  const float reached = Param("MusicLowpass");
  Raise(EventTypes::LevelSuccess);
  Step(1);
  const float after = Param("MusicLowpass");
  EXPECT_LT(after, reached);
  // One frame of a one-second tween may cover only a small part of the way, so the drop must stay
  // under a fifth of the distance left. A jump straight to the closed value would break this
  // bound, and a restart from the fully open value would break the check above it.
  EXPECT_GT(after, reached - 0.2f * (reached - AudioManager::kLowpassClosed));
  Step(65);
  EXPECT_EQ(Param("MusicLowpass"), AudioManager::kLowpassClosed);
}

TEST_F(AudioTest, ASwitchFlipTweensTheVolumeInRealTimeWhilePaused) {
  AudioManager& audio = Boot(/*soundFx=*/false);
  EXPECT_EQ(Param("SoundVolume"), -80.f);
  engine::Time::SetTimeScale(0.f);
  audio.SetSoundVolume(0.f, 0.5f);
  // Half a second is 30 frames. After 15 the volume is still on its way, and the 16 below bring it
  // to 31, just past the end. With the time scale at zero, a tween on game time would not have
  // moved at all.
  Step(15);
  const float half = Param("SoundVolume");
  EXPECT_GT(half, -80.f);
  EXPECT_LT(half, 0.f);
  Step(16);
  EXPECT_EQ(Param("SoundVolume"), 0.f);
  // The immediate setter stops a running tween, which then writes nothing more.
  audio.SetMusicVolume(-80.f, 0.5f);
  Step(5);
  audio.SetMusicVolume(-20.f);
  // Long enough for the stopped tween to have finished. If it were still running, it would have
  // pulled the volume down to -80 by now.
  Step(40);
  EXPECT_EQ(Param("MusicVolume"), -20.f);
}

// Quick repeats climb from the rest pitch towards the top; a pause of MIN_TIME or more resets.
class AudioPitchTest : public testing_support::EngineTest {};

TEST_F(AudioPitchTest, QuickRepeatsClimbAndAPauseResets) {
  auto* source = engine::GameObject::Create("Sound")->AddComponent<engine::AudioSource>();
  AudioData entry;
  entry.clip = std::make_shared<engine::AudioClip>(std::vector<float>(100, 0.f), 1, 22050);
  entry.minPitch = 1.f;
  entry.maxPitch = 2.f;
  entry.pitchIncrementValue = 0.25f;
  entry.picthIncreaseMode = true;
  entry.Initialize(*source);
  Step(50, 0.2);  // game time 10.0
  struct Play {
    int framesBefore;  // 0.2-second frames stepped before this play
    float pitch;
  };
  // The plays fall at 10.0, 10.2, 10.4, 10.6, 10.8, 11.0 and 11.6. Each gap of 0.2 adds 0.25 to
  // the pitch until it reaches maxPitch, where the play at 11.0 stays at 2. The gap of 0.6 then
  // brings it back to minPitch.
  const Play plays[] = {{0, 1.f}, {1, 1.25f}, {1, 1.5f}, {1, 1.75f},
                        {1, 2.f}, {1, 2.f},   {3, 1.f}};  // the last at 11.6
  for (const Play& p : plays) {
    Step(p.framesBefore, 0.2);
    entry.PlaySound();
    EXPECT_FLOAT_EQ(source->pitch, p.pitch) << "at " << engine::Time::time();
  }
  // Exactly MIN_TIME apart is not quick.
  entry.PlaySound();
  // Five steps of 0.1 make a gap of half a second. The play just before came with no gap after the
  // one at 11.6, so the pitch had begun to climb and the reset is visible.
  Step(5, 0.1);
  entry.PlaySound();
  EXPECT_FLOAT_EQ(source->pitch, 1.f);
  EXPECT_FLOAT_EQ(entry.currentPitch, 0.f);
}

}  // namespace
