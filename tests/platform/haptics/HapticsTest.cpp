/*
 * Checks the static Haptics facade with two backends: a scoped HapticsRecorder that collects
 * impulses, and SdlHaptics on a machine without a rumble device. The backend and the on/off switch
 * are shared by the whole process, so a test that turns the switch off turns it on again, and one
 * that installs a backend by hand clears it at the end.
 */
#include "platform/haptics/Haptics.h"
#include "platform/haptics/SdlHaptics.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

using enum HapticImpulse;

TEST(Haptics, RecorderSeesEveryImpulseWhileTheSwitchIsOn) {
  HapticsRecorder recorder;
  for (HapticImpulse i : {Light, Medium, Heavy, Selection, Success, Failure}) Haptics::Play(i);
  const std::vector<HapticImpulse> all{Light, Medium, Heavy, Selection, Success, Failure};
  EXPECT_EQ(recorder.impulses(), all);

  // While the switch is off, Heavy must not reach the recorder, so the size stays at six.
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
  // Starts from a known null backend, which the last check expects to find again once both
  // recorders are gone.
  Haptics::SetBackend(nullptr);
  Haptics::Play(Medium);  // no backend: nothing happens
  {
    HapticsRecorder outer;
    {
      HapticsRecorder inner;
      Haptics::Play(Light);
      EXPECT_EQ(inner.impulses().size(), 1u);
    }
    // inner has gone out of scope, so outer is the backend again. It holds Heavy alone because
    // Light went to inner and was not passed on.
    Haptics::Play(Heavy);
    EXPECT_EQ(outer.impulses(), std::vector<HapticImpulse>{Heavy});
  }
  EXPECT_EQ(Haptics::backend(), nullptr);
}

TEST(Haptics, SdlBackendWithoutADeviceSaysSoOnceAndDropsImpulsesSilently) {
  log::Capture log;
  auto owned = std::make_unique<SdlHaptics>();
  // Refers to the object itself, so it stays usable after owned is moved into the facade, but not
  // once that backend has been replaced.
  SdlHaptics& sdl = *owned;
  if (sdl.hasDevice()) GTEST_SKIP() << "this machine has a rumble device";
  // Construction logs this single line; the count is checked again at the end to show that playing
  // added none.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, log::Level::Info);
  EXPECT_TRUE(log.Contains("no rumble device; impulses are dropped") ||
              log.Contains("haptics: no haptic support"))
      << log.Lines()[0].text;

  // Through the facade, as the game plays them, and with pulses out of range.
  Haptics::SetBackend(std::move(owned));
  for (HapticImpulse i : {Light, Medium, Heavy, Selection, Success, Failure}) Haptics::Play(i);
  // Calls the backend directly, since the facade's Play is given an impulse and no pulse of the
  // caller's choice.
  sdl.Play(Heavy, {5.f, -40});
  sdl.Play(Light, {-1.f, 1 << 30});
  EXPECT_EQ(Haptics::backend(), &sdl);
  Haptics::SetBackend(nullptr);
  EXPECT_EQ(log.Lines().size(), 1u)
      << "dropping an impulse says nothing: " << log.Lines().back().text;
}

}  // namespace
}  // namespace engine
