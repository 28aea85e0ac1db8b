#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/ToneGenerator.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/TempAssets.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr int kRate = AudioSystem::kDefaultSampleRate;

// A clip holding one constant value, so mixed levels read off directly.
std::shared_ptr<AudioClip> Constant(float value, float seconds, int rate = kRate) {
  return std::make_shared<AudioClip>(std::vector<float>(static_cast<size_t>(seconds * rate), value),
                                     1, rate);
}

std::vector<float> Render(AudioSystem& audio, float seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * audio.sampleRate()) * 2);
  audio.Render(out.data(), static_cast<int>(out.size() / 2));
  return out;
}

class AudioPlayback : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = &engine.Get<AudioSystem>();
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  }
  testing::TempAssets assets;
  Engine& engine = assets.engine();
  AudioSystem* audio = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioPlayback, HeadlessFramesAdvanceAndEndPlays) {
  source->clip = Constant(0.5f, 0.5f);
  source->Play();
  ASSERT_TRUE(source->isPlaying());
  engine.StepFrames(15, 1.0 / 60.0);  // a quarter of a second
  EXPECT_NEAR(source->time(), 0.25f, 0.02f);
  EXPECT_TRUE(source->isPlaying());
  engine.StepFrames(18, 1.0 / 60.0);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio->voiceCount(), 0);

  // A looping clip keeps sounding; real time drives it, so a stopped game clock does not.
  source->loop = true;
  source->Play();
  Time::SetTimeScale(0.f);
  engine.StepFrames(60, 1.0 / 60.0);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlayback, OneShotsOverlapOnOneSource) {
  audio->SetDeviceDriven(true);
  source->volume = 0.5f;
  const auto blip = Constant(0.4f, 0.1f);
  source->PlayOneShot(blip, 1.f);
  source->PlayOneShot(blip, 0.5f);
  EXPECT_EQ(source->voiceCount(), 2);
  const auto out = Render(*audio, 0.05f);
  // 0.4 × 0.5 × (1 + 0.5): both plays sound at once, each at volume × its own scale.
  EXPECT_NEAR(out[0], 0.3f, 1e-5f);
  EXPECT_NEAR(out[1], 0.3f, 1e-5f);  // mono reaches both sides
  // A one-shot plays over the source's clip and Play() does not cut the one-shots.
  source->clip = Constant(0.2f, 1.f);
  source->Play();
  EXPECT_EQ(source->voiceCount(), 3);
  Render(*audio, 0.06f);  // the one-shots end
  EXPECT_EQ(source->voiceCount(), 1);
  EXPECT_NEAR(Render(*audio, 0.01f)[0], 0.1f, 1e-5f);
}

TEST_F(AudioPlayback, PitchResamplesAndPlaysFaster) {
  audio->SetDeviceDriven(true);
  auto* slow = GameObject::Create("Slow")->AddComponent<AudioSource>();
  const auto second = Constant(0.1f, 1.f, 24000);  // clip rate differs from the output rate
  slow->clip = second;
  source->clip = second;
  source->pitch = 2.f;
  slow->Play();
  source->Play();
  Render(*audio, 0.25f);
  EXPECT_NEAR(slow->time(), 0.25f, 1e-3f);
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
  Render(*audio, 0.26f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(slow->isPlaying());
  // An octave up: a 200 Hz tone crosses zero twice as often.
  ToneSettings tone;
  tone.frequency = 200.f;
  source->clip = MakeTone(tone);
  source->Play();
  const auto out = Render(*audio, 0.5f);
  int crossings = 0;
  for (size_t i = 2; i < out.size(); i += 2) crossings += (out[i - 2] < 0) != (out[i] < 0);
  EXPECT_NEAR(crossings, 400, 3);
}

TEST_F(AudioPlayback, GroupVolumeAndLowpassShapeTheMix) {
  audio->SetDeviceDriven(true);
  auto mixer = audiotest::GameMixer();
  source->SetOutputAudioMixerGroup({mixer, "Music"});
  ASSERT_EQ(source->outputGroup(), mixer->FindGroup("Music"));
  ToneSettings tone;
  tone.frequency = 2000.f;
  tone.amplitude = 0.5f;
  source->clip = MakeTone(tone);
  source->loop = true;
  source->Play();

  auto level = [&](float cutoff) {
    mixer->SetFloat("MusicLowpass", cutoff);
    Render(*audio, 0.1f);  // let the filter settle
    return audiotest::LeftRms(Render(*audio, 0.2f));
  };
  const float input = 0.5f / std::sqrt(2.f);
  const float open = level(5000.f);
  const float muffled = level(100.f);
  EXPECT_GT(open, 0.8f * input);
  EXPECT_LT(muffled, 0.01f * open);  // 100 Hz is over four octaves below the tone

  mixer->SetFloat("MusicLowpass", 22000.f);
  mixer->SetFloat("MusicVolume", -6.0206f);
  Render(*audio, 0.05f);
  EXPECT_NEAR(audiotest::LeftRms(Render(*audio, 0.2f)), input * 0.5f, 0.01f);
  mixer->SetFloat("MusicVolume", -80.f);
  Render(*audio, 0.01f);
  EXPECT_EQ(audiotest::LeftRms(Render(*audio, 0.1f)), 0.f);

  // A group the mixer lacks: the source plays straight to the output, with a warning.
  log::Capture capture;
  source->SetOutputAudioMixerGroup({mixer, "Voices"});
  EXPECT_EQ(source->outputGroup(), nullptr);
  EXPECT_TRUE(capture.Contains("has no group 'Voices'", log::Level::Warn));
  EXPECT_NEAR(audiotest::LeftRms(Render(*audio, 0.2f)), input, 0.01f);
}

TEST_F(AudioPlayback, DisabledOrDestroyedSourcesFallSilent) {
  source->clip = Constant(0.3f, 2.f);
  source->loop = true;
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();  // refused while disabled
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(true);  // plays on enable, as the clip is set to
  EXPECT_TRUE(source->isPlaying());
  DestroyImmediate(&source->gameObject());
  EXPECT_EQ(audio->voiceCount(), 0);
}

}  // namespace
}  // namespace engine
