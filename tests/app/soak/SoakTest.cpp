// The soak against the real game, headless: a short soak of shipped car levels holds every
// invariant and plays through levels; each rule catches the fault it names once it lasts longer
// than its flow allows; and a seed gives the same input again.
#include "app/soak/Invariants.h"
#include "app/soak/Soak.h"

#include "gameplay/cars/IngameManager.h"
#include "platform/data/Instantiate.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "ui/MenuFixture.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using veltrane::soak::Invariants;
using veltrane::soak::Soak;
using veltrane::soak::SoakSettings;

// Stands in for the window: both actions only change the engine's screen size, so the soak can
// resize with no display. Toggling is one-way, since a second toggle sets 1920x1080 again and only
// a later Resize leaves that size.
class TestScreen : public veltrane::soak::SoakScreen {
 public:
  void Resize(int width, int height) override { engine::Screen::SetSize(width, height); }
  void ToggleFullscreen() override { engine::Screen::SetSize(1920, 1080); }
};

class SoakTest : public testing_support::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // Small shipped car boards, which the bot's player wins when it gets a level.
    Asset("data/LevelManager.asset",
          R"({"type": "LevelManager", "levelType": "Prefab",
              "levelPrefabs": [{"asset": "levels/cars/001.prefab"}, {"asset": "levels/cars/002.prefab"},
                               {"asset": "levels/cars/003.prefab"}, {"asset": "levels/cars/004.prefab"}],
              "prefabLevelScene": {"scenePath": "scenes/LevelScene.scene"},
              "isRandomAfterFinish": true, "loopStartIndex": 1})");
  }
  // The screen size is static and a soak may have changed it through `screen`, so it goes back to
  // the default here or the next test would start at the wrong shape.
  void TearDown() override {
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    MenuTest::TearDown();
  }

  // Boots and runs a soak of `frames` frames with `seed`; what it printed goes to `report`.
  void RunSoak(uint64_t seed, int frames, const std::function<void(Soak&)>& check) {
    // Seeding has to come before Boot, so that random draws made while booting follow the seed
    // too.
    engine::Random::InitState(seed);  // as veltrane --soak seeds the game
    Boot();
    SoakSettings settings;
    settings.seconds = 1e9;  // the frames end it
    settings.seed = seed;
    std::ostringstream report;
    {
      // The inner block ends the soak's life before the report is read, while `report` and
      // `screen` outlive it.
      Soak soak(*engine, settings, screen, &report);
      for (int frame = 0; frame < frames; ++frame) {
        Step();
        if (!soak.AfterFrame()) break;
      }
      // The check runs while the soak is still live and unfinished, so it can read its counts or
      // even step further frames. It also runs when the loop broke early on a violation.
      check(soak);
      soak.Finish();
    }
    // Copied after Finish, so its text is included. Each run replaces the text of the one before.
    printed = report.str();
  }

  TestScreen screen;
  std::string printed;
};

// 3600 frames are a minute of play at 60 frames a second. The minimum counts matter as much as the
// invariants: without them a soak that never reached a level would pass.
TEST_F(SoakTest, AShortSoakOfShippedCarLevelsHoldsEveryInvariant) {
  RunSoak(7, 3600, [&](Soak& soak) {
    EXPECT_FALSE(soak.violated()) << soak.violation();
    EXPECT_GT(soak.input().total(), 20);
    EXPECT_GE(soak.levelsLoaded(), 2);
    EXPECT_GE(soak.levelsAssisted(), 1);
    EXPECT_GE(soak.levelsWon(), 1);
  });
  EXPECT_NE(printed.find("soak: every invariant held"), std::string::npos) << printed;
}

TEST_F(SoakTest, TheSameSeedGivesTheSameInputAndAnotherSeedOther) {
  std::vector<std::deque<std::string>> runs;
  for (uint64_t seed : {3u, 3u, 4u}) {
    RunSoak(seed, 900, [&](Soak& soak) { runs.push_back(soak.input().recent()); });
    prefs().DeleteAll();  // each run from a fresh install
    // The fixture is rebuilt by hand between runs. Ending each pass with SetUp leaves one set-up
    // fixture for the TearDown that gtest calls after the test.
    TearDown();
    SetUp();
  }
  ASSERT_EQ(runs.size(), 3u);
  // Two empty histories would also compare equal, so the first must hold something.
  EXPECT_FALSE(runs[0].empty());
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_NE(runs[0], runs[2]);
}

// Each fault, made by hand in a level in play, is named once it has lasted past its rule's limit,
// and not before.
TEST_F(SoakTest, EachRuleCatchesTheFaultItNames) {
  using Veltrane::Managers::MainManager;
  struct Case {
    const char* fault;
    std::function<void()> make;
    double limit;  // seconds it may last without a report
    std::string named;
  };
  auto iris = [&]() -> LooneyToonsScript& { return *Menu().loadingPanel->looneyToons; };
  auto setIris = [&](float width) {
    // A tween still running on the iris could write its own width over the one set below.
    iris().currentTween().Kill();
    const engine::Vector2 size = iris().looneyToonsTransition->sizeDelta();
    iris().looneyToonsTransition->SetSizeDelta({width, size.y});
  };
  // The table is built before any level is booted, and the game is booted anew for each case, so
  // every `make` looks its objects up when called instead of holding pointers. A limit of 0 marks
  // a fault that may be reported at the first check.
  const std::vector<Case> cases = {
      {"moves below 0", [] { IngameManager::Instance()->NumberOfMove = -1; }, 0,
       "the moves left are -1"},
      {"a coin amount below 0",
       [] { MainManager::Instance()->CurrencyManager()->currencies[0].currencyAmount = -5; }, 0,
       "currency 0 is at -5"},
      {"a stored coin amount below 0", [&] { prefs().SetInt("Currency0", -5); }, 0,
       "the store holds Currency0 = -5"},
      {"a second level in place",
       [] { engine::Instantiate(*MainManager::Instance()->LastLoadedScenePrefab()); }, 0,
       "2 levels are in place"},
      {"no level during play",
       [] { engine::DestroyImmediate(MainManager::Instance()->LastLoadedScenePrefab()); }, 0,
       "no level is in place during play"},
      {"the fail panel over play", [&] { Menu().FailPanel()->Appear(nullptr); },
       Invariants::kResultOverPlay, "the fail panel stays up over a level in play"},
      {"the win panel over play", [&] { Menu().SuccessPanel()->Appear(nullptr); },
       Invariants::kResultOverPlay, "the win panel stays up over a level in play"},
      {"a panel left half-faded",
       [&] {
         Menu().FailPanel()->gameObject().SetActive(true);
         Menu().FailPanel()->canvasGroup->SetAlpha(0.5f);
       },
       Invariants::kFadeRest, "the fail panel rests half-faded at alpha 0.5"},
      {"the HUD gone", [&] { Hud().gameObject().SetActive(false); }, Invariants::kHudAway,
       "the HUD is gone during play"},
      {"the hint over play",
       [&] {
         Menu().tutorialPanel->gameObject().SetActive(true);
         Menu().tutorialPanel->canvasGroup->SetAlpha(1.f);
       },
       Invariants::kHintOverPlay, "the tutorial panel stays up over a level in play"},
      {"the iris stuck closed", [&] { setIris(0.f); }, Invariants::kIrisClosed,
       "the iris has been closed for"},
      {"the iris stuck half-way", [&] { setIris(iris().openWidth() / 2); },
       Invariants::kIrisHalfway, "the iris stands still part-way"},
      {"the game left paused", [] { engine::Time::SetTimeScale(0.f); }, Invariants::kPausedClosed,
       "the game stays paused (time scale 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    BootToLevel();
    StepSeconds(1.0);  // the iris open, the HUD in
    // Fresh rules for each case, because they track how long a fault has lasted. The empty first
    // check shows that a later report comes from the fault made here.
    Invariants rules;
    ASSERT_EQ(rules.Check(*engine), "");
    c.make();
    std::string named;
    int frame = 0;
    // Seconds become frames at 60 a second: a limit of 2.5 would give 150 frames, and the loop
    // below would then allow at most 180 checks, half a second of slack.
    const int limitFrames = static_cast<int>(c.limit * 60.0);
    for (; frame < limitFrames + 30 && named.empty(); ++frame) {
      Step();
      named = rules.Check(*engine);
    }
    EXPECT_NE(named.find(c.named), std::string::npos) << named;
    // `frame` counts the checks made, the reporting one included: with 150 limit frames a report
    // at check 149 fails as too early and one at check 150 passes.
    EXPECT_GE(frame, limitFrames) << named;
    // The pause case leaves the time scale at 0, which would freeze the next case's boot if it
    // carried over.
    engine::Time::SetTimeScale(1.f);
    prefs().DeleteAll();
    TearDown();
    SetUp();
    watcher = {};
  }
}

TEST_F(SoakTest, AnErrorInTheLogEndsTheSoakWithTheLine) {
  RunSoak(5, 600, [&](Soak& soak) {
    // A failed ASSERT leaves only this lambda; RunSoak still finishes the soak and fills
    // `printed`.
    ASSERT_FALSE(soak.violated()) << soak.violation();
    // The error is logged between frames, after a clean run, so the next AfterFrame is the one
    // that must stop the soak and quote the line in full.
    engine::log::Error("Tile 4: a test error");
    Step();
    EXPECT_FALSE(soak.AfterFrame());
    EXPECT_EQ(soak.violation(), "the game logged an error: Tile 4: a test error");
  });
  EXPECT_NE(printed.find("soak: violation at frame"), std::string::npos) << printed;
  EXPECT_NE(printed.find("soak: the input before it:"), std::string::npos) << printed;
}

}  // namespace
