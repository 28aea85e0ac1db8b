/*
 * Checks the decibel conversions, then an audio mixer whose group settings are read and written
 * through exposed parameter names. One test uses a ready-made mixer, and the last loads mixers
 * from JSON assets, first a good one and then several with a fault each. Values travel from the
 * parameter name to its group's volume or lowpass cutoff, so the tests look at both ends.
 */
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/Decibels.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/render/TempAssets.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AudioDecibels, ConvertToGainAndBack) {
  struct Case {
    float db, gain;
  };
  // Gain is 10^(dB / 20), so -20 dB gives 0.1. At -80 dB and below the result is expected to be
  // exactly silent.
  for (const Case c : {Case{0.f, 1.f}, Case{-6.0206f, 0.5f}, Case{-20.f, 0.1f}, Case{-40.f, 0.01f},
                       Case{6.0206f, 2.f}, Case{-80.f, 0.f}, Case{-120.f, 0.f}}) {
    EXPECT_NEAR(DecibelsToGain(c.db), c.gain, 1e-4f) << c.db << " dB";
    // Silence cannot be turned back into the level it came from, since -80 and -120 dB share the
    // gain 0.
    if (c.gain > 0.f) {
      EXPECT_NEAR(GainToDecibels(c.gain), c.db, 1e-3f) << c.gain;
    }
  }
  EXPECT_FLOAT_EQ(GainToDecibels(0.f), kSilenceDb);
}

TEST(AudioMixer, ExposedParametersReadAndWriteTheirGroups) {
  auto mixer = audiotest::GameMixer();
  // An arbitrary start value, used to show that a failed read does not write to its output.
  float v = 123.f;
  EXPECT_FALSE(mixer->GetFloat("MasterVolume", v));
  EXPECT_FLOAT_EQ(v, 123.f);  // untouched
  EXPECT_FALSE(mixer->SetFloat("MasterVolume", -10.f));

  ASSERT_TRUE(mixer->GetFloat("MusicLowpass", v));
  EXPECT_FLOAT_EQ(v, 5000.f);
  EXPECT_TRUE(mixer->SetFloat("MusicLowpass", 100.f));
  EXPECT_FLOAT_EQ(mixer->FindGroup("Music")->lowpassCutoff(), 100.f);
  EXPECT_TRUE(mixer->SetFloat("SoundVolume", -80.f));
  ASSERT_TRUE(mixer->GetFloat("SoundVolume", v));
  EXPECT_FLOAT_EQ(v, -80.f);
  EXPECT_FLOAT_EQ(mixer->FindGroup("Music")->volume(), 0.f);  // other groups unchanged

  // Out-of-range values clamp; values that are not numbers are refused.
  EXPECT_TRUE(mixer->SetFloat("MusicVolume", -500.f));
  mixer->GetFloat("MusicVolume", v);
  EXPECT_FLOAT_EQ(v, kSilenceDb);
  // NaN has no place in a range and cannot be clamped, so the call fails and the earlier value
  // stays.
  EXPECT_FALSE(mixer->SetFloat("MusicVolume", std::nanf("")));
  mixer->GetFloat("MusicVolume", v);
  EXPECT_FLOAT_EQ(v, kSilenceDb);
  EXPECT_EQ(mixer->FindGroup("Sound")->parent(), mixer->master());
}

TEST(AudioMixer, LoadsFromDataAssetAndNamesBadGroups) {
  testing::TempAssets assets;
  // Music names no parent and must end up under the master group. SoundVolume names no property
  // and must stand for the volume.
  assets.Write("audio/Main.asset", R"({ "type": "AudioMixer",
    "groups": [ { "name": "Master" }, { "name": "Sound", "parent": "Master", "volume": -3 },
                { "name": "Music", "lowpassCutoff": 100 } ],
    "exposedParameters": [ { "name": "MusicLowpass", "group": "Music", "property": "LowpassCutoff" },
                           { "name": "SoundVolume", "group": "Sound" } ] })");
  auto m = assets.engine().assets().Load<AudioMixer>("audio/Main.asset");
  float v = 0;
  ASSERT_TRUE(m->GetFloat("SoundVolume", v));
  EXPECT_FLOAT_EQ(v, -3.f);
  ASSERT_TRUE(m->GetFloat("MusicLowpass", v));
  EXPECT_FLOAT_EQ(v, 100.f);
  EXPECT_EQ(m->FindGroup("Music")->parent(), m->master());

  struct Bad {
    const char* body;
    const char* reason;
  };
  // The faults are an unknown parent, a repeated group name, a master with a parent, and a
  // parameter for a group that does not exist.
  const Bad bad[] = {
      {R"("groups": [ { "name": "Master" }, { "name": "Music", "parent": "Bus" } ])", "'Bus'"},
      {R"("groups": [ { "name": "Master" }, { "name": "Master" } ])", "used twice"},
      {R"("groups": [ { "name": "Master", "parent": "Other" } ])", "master"},
      {R"("groups": [ { "name": "Master" } ],
          "exposedParameters": [ { "name": "MusicVolume", "group": "Music" } ])",
       "'Music'"},
  };
  int i = 0;
  for (const Bad& b : bad) {
    // Separate paths let the check below confirm that the message names the asset at fault.
    const std::string path = "audio/Bad" + std::to_string(i++) + ".asset";
    assets.Write(path, std::string(R"({ "type": "AudioMixer", )") + b.body + "}");
    try {
      assets.engine().assets().Load<AudioMixer>(path);
      ADD_FAILURE() << "expected an error for " << b.body;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(b.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
