/*
 * Checks the settings from the stored switches to what the player sees and the rest of the game
 * hears. Most tests boot a level, open the panel through the HUD, tap a control by its name and
 * then compare the preferences, the event bus, the clock or the widgets. The panel pauses by
 * bringing the time scale to 0, so its own fades, knobs and volume changes have to run on real
 * time. Tests that need a second run call TearDown and SetUp themselves and boot again.
 */
#include "core/events/EventRunner.h"
#include "platform/log/Log.h"
#include "platform/os/UrlOpener.h"
#include "platform/time/Time.h"
#include "ui/MenuFixture.h"
#include "ui/SettingsManager.h"

#include <string>
#include <vector>

using Veltrane::Managers::Events::BoolArgs;
using Veltrane::Managers::Events::EventArgs;
using Veltrane::Managers::Events::EventHandler;

namespace {

// Records the settings-related bus events in the order they come.
struct SettingsRecorder {
  std::vector<std::string> events;
  void OnPause(EventArgs*) { events.push_back("pause"); }
  void OnResume(EventArgs*) { events.push_back("resume"); }
  void OnRestartClick(EventArgs*) { events.push_back("restart-click"); }
  void OnLoadSceneStart(EventArgs* a) {
    // Puts the event's value into the text, so a single comparison of `events` checks both the
    // order and the arguments.
    events.push_back(std::string("load-start ") +
                     (dynamic_cast<BoolArgs*>(a)->value ? "true" : "false"));
  }
  void OnVibration(EventArgs* a) {
    events.push_back(std::string("vibration ") +
                     (dynamic_cast<BoolArgs*>(a)->value ? "true" : "false"));
  }
};

class SettingsTest : public testing_support::MenuTest {
 protected:
  // Needs a booted game, since the bus belongs to the MainManager. Only what happens after the
  // call is recorded, so its place in a test decides whether the "pause" of opening the panel is
  // in the list.
  void Listen() {
    auto* bus = Veltrane::Managers::MainManager::Instance()->EventManager();
    bus->Register(EventTypes::OnPause, EventHandler::Bind<&SettingsRecorder::OnPause>(&rec), false);
    bus->Register(EventTypes::OnResume, EventHandler::Bind<&SettingsRecorder::OnResume>(&rec),
                  false);
    bus->Register(EventTypes::OnRestartClick,
                  EventHandler::Bind<&SettingsRecorder::OnRestartClick>(&rec), false);
    bus->Register(EventTypes::LoadSceneStart,
                  EventHandler::Bind<&SettingsRecorder::OnLoadSceneStart>(&rec), false);
    bus->Register(EventTypes::VibrationChange,
                  EventHandler::Bind<&SettingsRecorder::OnVibration>(&rec), false);
  }
  Veltrane::Managers::SettingsManager& Settings() {
    return *Veltrane::Managers::MainManager::Instance()->SettingsManager();
  }
  Veltrane::Managers::AudioManager& Audio() {
    return *Veltrane::Managers::MainManager::Instance()->AudioManager();
  }
  // Also finds elements of the closed settings panel, as the tests that read a knob before opening
  // it need. The first match is returned, so a name has to be unique to be useful here.
  engine::GameObject& Named(const char* name) {
    for (auto* r : engine::FindObjectsOfType<engine::RectTransform>(true))
      if (r->gameObject().name() == name) return r->gameObject();
    ADD_FAILURE() << "no element " << name;
    return Hud().gameObject();
  }
  // Opens the settings through the HUD's settings button and lets the panel come in.
  void OpenSettings() {
    Tap(Named("SettingsButton"));
    StepSeconds(0.5);
  }
  SettingsRecorder rec;
};

TEST_F(SettingsTest, StoredSwitchesReadAsOnOnlyWhenTheyHoldOne) {
  struct Case {
    const char* what;
    int stored;  // -1: absent
    bool on;
  };
  // The "two" case tells a test for exactly 1 from a test for non-zero: 2 has to read as off. A
  // missing key reads as on.
  for (const Case& c : {Case{"absent", -1, true}, Case{"one", 1, true}, Case{"zero", 0, false},
                        Case{"two", 2, false}}) {
    SCOPED_TRACE(c.what);
    // The absent case carries -1 and skips the writes, so the boot finds no key at all.
    if (c.stored >= 0)
      for (const char* key : {"VibrationState", "SoundFxState", "MusicState"})
        prefs().SetInt(key, c.stored);
    Boot();
    EXPECT_EQ(Settings().VibOn(), c.on);
    EXPECT_EQ(Settings().SoundFx(), c.on);
    EXPECT_EQ(Settings().Music(), c.on);
    // The switches show the state at once, without animating.
    auto* toggle = engine::FindObjectsOfType<ZkToggle>(true).at(0);
    EXPECT_EQ(toggle->value, c.on);
    // The knob rests 24 to the right when on and 24 to the left when off.
    EXPECT_EQ(engine::RectOf(toggle->knob()->gameObject())->anchoredPosition().x, c.on ? 24 : -24);
    TearDown();
    // Each case needs a fresh game because the switches are read at boot. The closing SetUp also
    // leaves a live fixture for the TearDown that the test framework runs after the body.
    SetUp();
  }
}

TEST_F(SettingsTest, OpeningPausesTheGameInRealTimeAndClosingResumesIt) {
  BootToLevel();
  Listen();
  Tap(Named("SettingsButton"));
  auto* panel = Menu().settingsPanel.get();
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_EQ(rec.events, std::vector<std::string>{"pause"});
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);  // the clock stands still within 0.3 s
  StepSeconds(0.2);
  EXPECT_TRUE(Shown(panel));  // the fade ran on real time
  Tap(Named("CloseButton"));
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"pause", "resume"}));
  // Exit on a closed panel still resumes.
  engine::Time::SetTimeScale(0.5f);
  // The clock was put at half speed by hand, so its return to 1 can only come from this call.
  panel->Exit();
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(rec.events.back(), "resume");
}

TEST_F(SettingsTest, SoundAndMusicSwitchesStoreAndFadeTheirVolume) {
  BootToLevel();
  OpenSettings();
  struct Case {
    const char* toggle;
    const char* key;
    const char* parameter;
  };
  auto volume = [&](const char* parameter) {
    // Starts above the range the checks below accept, so a value that was never filled in cannot
    // pass for a volume between -80 and 0.
    float value = 1.f;
    EXPECT_TRUE(Audio().soundMixerGroup.mixer->GetFloat(parameter, value));
    return value;
  };
  for (const Case& c : {Case{"SoundToggle", "SoundFxState", "SoundVolume"},
                        Case{"MusicToggle", "MusicState", "MusicVolume"}}) {
    SCOPED_TRACE(c.toggle);
    Tap(Named(c.toggle));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs().GetInt(c.key, -1), 0);
    StepSeconds(0.25);  // half way through the fade, in real time while paused
    EXPECT_GT(volume(c.parameter), -80.f);
    EXPECT_LT(volume(c.parameter), 0.f);
    // Together with the quarter second above this makes 0.55 s, just past the end of the fade.
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(volume(c.parameter), -80.f);
    Tap(Named(c.toggle));
    EXPECT_EQ(prefs().GetInt(c.key, -1), 1);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(volume(c.parameter), 0.f);
  }
}

TEST_F(SettingsTest, TheVibrationSwitchAnnouncesItselfTwice) {
  BootToLevel();
  OpenSettings();
  // Registered after the panel has opened, so the list holds the vibration events without the
  // "pause" before them.
  Listen();
  Tap(Named("VibrationToggle"));
  EXPECT_EQ(prefs().GetInt("VibrationState", -1), 0);
  EXPECT_FALSE(Settings().VibOn());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"vibration false", "vibration false"}));
}

TEST_F(SettingsTest, ReduceMotionIsOffUntilSwitchedStoredAndReadAgain) {
  BootToLevel();
  EXPECT_FALSE(Settings().ReduceMotion());
  EXPECT_FALSE(Veltrane::Managers::SettingsManager::MotionReduced());
  EXPECT_EQ(engine::RectOf(Named("ReduceMotionKnob"))->anchoredPosition().x, -24.f);
  OpenSettings();
  Tap(Named("ReduceMotionToggle"));
  EXPECT_EQ(prefs().GetInt("ReduceMotionState", -1), 1);
  EXPECT_TRUE(Veltrane::Managers::SettingsManager::MotionReduced());
  // The switch shows the state by its colour and its knob's place.
  auto* toggle = Named("ReduceMotionToggle").GetComponent<ZkToggle>();
  // Nothing is stored for the sound switch, so it is on and serves as the sample of the on colour.
  // The colour is compared before the knob has had time to slide.
  EXPECT_EQ(toggle->trackImage()->color(),
            Named("SoundToggle").GetComponent<engine::Image>()->color());
  StepSeconds(0.5);
  EXPECT_EQ(engine::RectOf(Named("ReduceMotionKnob"))->anchoredPosition().x, 24.f);
  // A later run reads it as stored, and shows it at once.
  TearDown();
  SetUp();
  // Has to be written before the boot, which is when the switch is read.
  prefs().SetInt("ReduceMotionState", 1);
  BootToLevel();
  EXPECT_TRUE(Settings().ReduceMotion());
  EXPECT_TRUE(Veltrane::Managers::SettingsManager::MotionReduced());
  EXPECT_EQ(engine::RectOf(Named("ReduceMotionKnob"))->anchoredPosition().x, 24.f);
  // Without a booted game nothing reduces motion.
  TearDown();
  // MotionReduced is static and may be asked when no MainManager is up; it then answers false.
  EXPECT_FALSE(Veltrane::Managers::SettingsManager::MotionReduced());
  // Gives the framework's own TearDown a fixture to take down.
  SetUp();
}

TEST_F(SettingsTest, AnOffSwitchLooksOffByColourAndPlace) {
  BootToLevel();
  OpenSettings();
  auto* sound = Named("SoundToggle").GetComponent<ZkToggle>();
  // A copy, taken before the tap, so the later comparison is with the old colour.
  const engine::Color on = sound->trackImage()->color();
  Tap(Named("SoundToggle"));
  EXPECT_NE(sound->trackImage()->color(), on);  // at once
  StepSeconds(0.5);
  EXPECT_EQ(engine::RectOf(sound->knob()->gameObject())->anchoredPosition().x, -24.f);
}

TEST_F(SettingsTest, EscOpensTheSettingsDuringPlayAndClosesThem) {
  BootToLevel();
  Listen();
  engine->input().QueueBackKey();
  // A queued key takes effect in the next step, so each one is followed by a Step before the panel
  // is looked at.
  Step();
  EXPECT_TRUE(Menu().settingsPanel->IsOpen());
  EXPECT_EQ(rec.events, std::vector<std::string>{"pause"});
  StepSeconds(0.5);
  engine->input().QueueBackKey();
  Step();
  EXPECT_FALSE(Menu().settingsPanel->IsOpen());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"pause", "resume"}));
  StepSeconds(0.5);
  EXPECT_FALSE(Menu().settingsPanel->gameObject().activeSelf());
  // Over a result there is no play to pause: the key is left alone.
  Veltrane::Managers::Events::EventRunner::LevelFail();
  // The failed level has ended play, so this third key press must not open the panel, though the
  // first one did.
  engine->input().QueueBackKey();
  Step();
  EXPECT_FALSE(Menu().settingsPanel->IsOpen());
}

TEST_F(SettingsTest, PrivacyAndRateUsOpenTheirAddressesOrSayWhyNot) {
  std::vector<std::vector<std::string>> opened;
  // Replaces the real launcher, so no browser starts. Returning true counts as a successful
  // opening, which the "opened" log lines depend on.
  engine::UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
    opened.push_back(argv);
    return true;
  });
  BootToLevel();
  OpenSettings();
  // Made after the panel is open, so the log of the boot stays out of the search.
  engine::log::Capture log;
  Tap(Named("PrivacyButton"));
  Tap(Named("RatingButton"));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].back().rfind("https://", 0), 0u) << opened[0].back();
  EXPECT_TRUE(log.Contains("Privacy: opened " + opened[0].back(), engine::log::Level::Info));
  EXPECT_TRUE(log.Contains("Rate us: opened " + opened[1].back(), engine::log::Level::Info));
  // No address set: nothing opens, and the log says so.
  Menu().settingsPanel->privacyUrl.clear();
  Tap(Named("PrivacyButton"));
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_TRUE(log.Contains("Privacy: no address is set", engine::log::Level::Info));
  // The launcher holds a reference to the local `opened` and has to go before the test returns.
  engine::UrlOpener::SetLauncher(nullptr);
}

TEST_F(SettingsTest, RestartFromTheSettingsReloadsTheSameLevelAndResumes) {
  BootToLevel();
  OpenSettings();
  Listen();
  Tap(Named("RestartLevelButton"));
  // The reload is announced before the game resumes. There is no "pause" in front because Listen
  // came after the opening.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"restart-click", "load-start false", "resume"}));
  ASSERT_TRUE(StepUntil([&] { return reloads.restart == 1; }));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(reloads.finish, 0);
}

// The next level starts while its loader still waits a second of game time behind the closed iris,
// and the HUD's settings button is live again by then: a pause there held the iris closed under
// the settings for as long as they stayed open (found by the soak). Neither the button nor Esc
// opens them until the iris opens, at boot as after a restart.
TEST_F(SettingsTest, TheSettingsStayShutWhileALevelComesInBehindTheIris) {
  // Boot instead of BootToLevel, so the test can stop at the moment when the level has started and
  // the loader has not yet left.
  Boot();
  StepUntil([&] { return watcher.started == 1; });
  LooneyToonsScript& iris = *Menu().loadingPanel->looneyToons;
  ASSERT_EQ(watcher.loaderLeft, 0);
  // Tries both ways in, the HUD's button and the back key. The clock is checked too, since opening
  // the settings would begin to slow it.
  auto tryToOpen = [&] {
    Tap(Named("SettingsButton"));
    engine->input().QueueBackKey();
    Step();
    EXPECT_FALSE(Menu().settingsPanel->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  };
  tryToOpen();
  ASSERT_TRUE(WaitForLevel());
  OpenSettings();
  Tap(Named("RestartLevelButton"));
  // The boot has already counted a start and a departed loader; without this reset the next wait
  // would end at once.
  watcher.started = watcher.loaderLeft = 0;
  ASSERT_TRUE(StepUntil([&] { return watcher.started == 1; }));
  ASSERT_EQ(watcher.loaderLeft, 0);
  ASSERT_LT(iris.looneyToonsTransition->sizeDelta().x, 1.f);
  // The button has to be live here, or a tap that does nothing would prove nothing.
  ASSERT_TRUE(Named("SettingsButton").activeInHierarchy());
  tryToOpen();
  ASSERT_TRUE(StepUntil([&] { return watcher.loaderLeft == 1; }, 90));
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(iris.looneyToonsTransition->sizeDelta().x, iris.openWidth());
  OpenSettings();
  EXPECT_TRUE(Menu().settingsPanel->IsOpen());
}

TEST_F(SettingsTest, TheSchemesHintShowsBeforeEachLevelAndHidesAtItsStart) {
  Controller("Swipe");
  Boot();
  auto* tutorial = Menu().tutorialPanel.get();
  // The scheme's id is also the index of its hint in `tutorialPanels`, as the checks of entries 2
  // and 0 show.
  EXPECT_EQ(tutorial->TutorialId(), 2);
  ASSERT_TRUE(StepUntil([&] { return watcher.loaded > 0; }));
  EXPECT_TRUE(tutorial->gameObject().activeSelf());
  EXPECT_TRUE(tutorial->tutorialPanels[2]->activeSelf());
  EXPECT_FALSE(tutorial->tutorialPanels[0]->activeSelf());
  Veltrane::Managers::Events::Vector3Args press;
  Veltrane::Managers::Events::EventRunner::HoldStart(&press);  // the first press starts the level
  ASSERT_EQ(watcher.started, 1);
  EXPECT_FALSE(tutorial->gameObject().activeSelf());
  // Finishing a level brings the hint back, ready for the next one.
  Veltrane::Managers::Events::EventRunner::LevelFinish();
  EXPECT_TRUE(tutorial->gameObject().activeSelf());
}

}  // namespace
