/*
 * Writes WAV files built in memory to a temporary assets folder and loads them as clips through
 * the asset database. Good files are checked for their layout and for samples scaled to floats;
 * bad ones must throw a LoadError whose text holds both the path and the reason.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/render/TempAssets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using audiotest::Wav;

TEST(AudioWav, Loads16BitPcmAndFloatFiles) {
  testing::TempAssets assets;
  // Four values over two channels give two sample frames. Dividing by 32768 turns 16384 into 0.5
  // and -32768 into -1, while 32767 lands just under 1, hence the tolerance on the last value.
  assets.Write("sounds/pcm.wav", Wav(1, 2, 22050, 16, audiotest::Pcm16({16384, -32768, 0, 32767})));
  assets.Write("sounds/float.wav",
               Wav(3, 1, 44100, 32, audiotest::Float32({0.25f, -1.f, std::nanf("")})));
  auto pcm = assets.engine().assets().Load<AudioClip>("sounds/pcm.wav");
  EXPECT_EQ(pcm->channels(), 2);
  EXPECT_EQ(pcm->frequency(), 22050);
  ASSERT_EQ(pcm->samples(), 2);
  EXPECT_FLOAT_EQ(pcm->data()[0], 0.5f);
  EXPECT_FLOAT_EQ(pcm->data()[1], -1.f);
  EXPECT_NEAR(pcm->data()[3], 1.f, 1e-4f);
  auto flt = assets.engine().assets().Load<AudioClip>("sounds/float.wav");
  EXPECT_EQ(flt->samples(), 3);
  EXPECT_FLOAT_EQ(flt->data()[1], -1.f);
  EXPECT_FLOAT_EQ(flt->data()[2], 0.f);  // not a number: silence, so no filter is poisoned
  EXPECT_NEAR(flt->length(), 3.f / 44100.f, 1e-9f);
}

TEST(AudioWav, BadFilesFailNamingFileAndFault) {
  testing::TempAssets assets;
  const std::string good = Wav(1, 1, 8000, 16, audiotest::Pcm16({1, 2}));
  // Cutting 3 of the 4 sample bytes leaves the data chunk's declared size larger than what follows
  // it.
  std::string truncated = good.substr(0, good.size() - 3);
  struct Case {
    std::string bytes;
    const char* reason;
  };
  // Each case breaks one thing. The last keeps just the 12 bytes of RIFF, size and WAVE, so the
  // header is valid but no chunk follows.
  const Case cases[] = {
      {"not a sound at all", "RIFF"},
      {truncated, "past the end"},
      {Wav(1, 1, 8000, 8, "\x01\x02"), "unsupported sample format"},
      {Wav(1, 0, 8000, 16, ""), "channel"},
      {Wav(1, 1, 0, 16, audiotest::Pcm16({1})), "sample rate"},
      {good.substr(0, 12), "no format chunk"},
  };
  int i = 0;
  for (const Case& c : cases) {
    const std::string path = "sounds/bad" + std::to_string(i++) + ".wav";
    assets.Write(path, c.bytes);
    try {
      assets.engine().assets().Load<AudioClip>(path);
      ADD_FAILURE() << "expected an error: " << c.reason;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
