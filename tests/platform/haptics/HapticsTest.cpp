#include "platform/haptics/Haptics.h"
#include "platform/haptics/SdlHaptics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using enum HapticImpulse;

TEST(Haptics, RecorderSeesEveryImpulseWhileTheSwitchIsOn) {
  HapticsRecorder recorder;
  for (HapticImpulse i : {Light, Medium, Heavy, Selection, Success, Failure}) Haptics::Play(i);
  const std::vector<HapticImpulse> all{Light, Medium, Heavy, Selection, Success, Failure};
  EXPECT_EQ(recorder.impulses(), all);

  Haptics::SetEnabled(false);
  Haptics::Play(Heavy);
  EXPECT_EQ(recorder.impulses().size(), all.size());
  Haptics::SetEnabled(true);
  Haptics::Play(Failure);
  EXPECT_EQ(recorder.impulses().back(), Failure);

  // Each impulse feels different; outcomes last longer than taps.
  EXPECT_LT(PulseOf(Light).strength, PulseOf(Medium).strength);
  EXPECT_LT(PulseOf(Medium).strength, PulseOf(Heavy).strength);
  EXPECT_GT(PulseOf(Success).milliseconds, PulseOf(Heavy).milliseconds);
  EXPECT_STREQ(NameOf(Selection), "Selection");
}

TEST(Haptics, RecordersNestAndRestoreTheBackend) {
  Haptics::SetBackend(nullptr);
  Haptics::Play(Medium);  // no backend: nothing happens
  {
    HapticsRecorder outer;
    {
      HapticsRecorder inner;
      Haptics::Play(Light);
      EXPECT_EQ(inner.impulses().size(), 1u);
    }
    Haptics::Play(Heavy);
    EXPECT_EQ(outer.impulses(), std::vector<HapticImpulse>{Heavy});
  }
  EXPECT_EQ(Haptics::backend(), nullptr);
}

TEST(Haptics, SdlBackendWithoutADeviceDropsImpulses) {
  SdlHaptics sdl;
  if (sdl.hasDevice()) GTEST_SKIP() << "this machine has a rumble device";
  sdl.Play(Heavy, PulseOf(Heavy));  // nothing to play on, nothing fails
  SUCCEED();
}

}  // namespace
}  // namespace engine
