// The vibration switch gates every haptic impulse of the game: with it off none reaches the
// haptics backend, from the boot (the stored "VibrationState") and after each change of the
// settings panel's switch.
#include "core/events/EventRunner.h"
#include "platform/haptics/Haptics.h"
#include "platform/object/GameObject.h"
#include "ui/MenuFixture.h"

#include <vector>

using engine::HapticImpulse;
using Veltrane::Managers::Events::EventRunner;

namespace {

class VibrationSwitchTest : public testing_support::MenuTest {
 protected:
  // The switch is the engine's, shared by every test of the run: leave it on.
  void TearDown() override {
    MenuTest::TearDown();
    engine::Haptics::SetEnabled(true);
  }
  engine::GameObject& Named(const char* name) {
    for (auto* r : engine::FindObjectsOfType<engine::RectTransform>(true))
      if (r->gameObject().name() == name) return r->gameObject();
    ADD_FAILURE() << "no element " << name;
    return Hud().gameObject();
  }
  // What a level's start plays, then the settings panel's opening and closing.
  std::vector<HapticImpulse> PlayImpulses() {
    haptics.Clear();
    EventRunner::LevelStart();
    Tap(Named("SettingsButton"));
    StepSeconds(0.5);
    Tap(Named("CloseButton"));
    StepSeconds(0.5);
    return haptics.impulses();
  }
  engine::HapticsRecorder haptics;
};

TEST_F(VibrationSwitchTest, OffAtBootOrAfterItsSwitchNoImpulseReachesTheBackend) {
  prefs().SetInt("VibrationState", 0);
  BootToLevel();
  EXPECT_TRUE(PlayImpulses().empty());

  // On through the settings panel's switch: the same play buzzes.
  Tap(Named("SettingsButton"));
  StepSeconds(0.5);
  Tap(Named("VibrationToggle"));
  ASSERT_EQ(prefs().GetInt("VibrationState", -1), 1);
  Tap(Named("CloseButton"));
  StepSeconds(0.5);
  EXPECT_EQ(PlayImpulses(), (std::vector<HapticImpulse>(3, HapticImpulse::Medium)));

  // And off again.
  Tap(Named("SettingsButton"));
  StepSeconds(0.5);
  Tap(Named("VibrationToggle"));
  ASSERT_EQ(prefs().GetInt("VibrationState", -1), 0);
  haptics.Clear();
  Tap(Named("CloseButton"));
  StepSeconds(0.5);
  EXPECT_TRUE(haptics.impulses().empty());
  EXPECT_TRUE(PlayImpulses().empty());
}

}  // namespace
