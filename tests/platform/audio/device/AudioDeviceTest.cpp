// The sound device's real output path, through SDL's disk driver: what the game thread mixes
// into the device's ring is what the device writes out.
#include "platform/audio/device/AudioDevice.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {
namespace {

// A 440 Hz tone at half volume on both channels.
struct Tone {
  double phase = 0;
  static void Mix(void* user, float* out, int frames, int channels, int rate) {
    auto* t = static_cast<Tone*>(user);
    for (int f = 0; f < frames; ++f) {
      const auto v = static_cast<float>(0.5 * std::sin(t->phase));
      t->phase += 2.0 * M_PI * 440.0 / rate;
      for (int c = 0; c < channels; ++c) out[f * channels + c] = v;
    }
  }
};

TEST(AudioDevice, DiskDriverWritesTheMixedSamples) {
  testing_support::TempFolder dir;
  const auto file = dir.path() / "out.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  Tone tone;
  {
    std::string error;
    auto device = AudioDevice::Open({}, error);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->channels(), 2);
    for (int i = 0; i < 300 && device->playedFrames() < 4096; ++i) {
      device->Pump(&Tone::Mix, &tone);  // as the game does once per frame
      SDL_Delay(5);
    }
    EXPECT_GE(device->playedFrames(), 4096u);
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples(4096);
  in.read(reinterpret_cast<char*>(samples.data()),
          static_cast<std::streamsize>(samples.size() * sizeof(float)));
  ASSERT_EQ(in.gcount(), static_cast<std::streamsize>(samples.size() * sizeof(float)));
  float peak = 0;
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    EXPECT_FLOAT_EQ(samples[i], samples[i + 1]) << "left and right differ at frame " << i / 2;
    peak = std::max(peak, std::fabs(samples[i]));
  }
  EXPECT_NEAR(peak, 0.5f, 0.01f);
}

TEST(AudioDevice, NoDeviceIsReportedNotThrown) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string error;
  auto device = AudioDevice::Open({}, error);
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(device);
  EXPECT_NE(error.find("no audio output"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
