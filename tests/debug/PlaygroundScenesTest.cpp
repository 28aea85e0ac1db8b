// The playground scenes, each loaded as `veltrane --scene scenes/playground/<Name>.scene` loads
// it, headless: they run 300 frames without an error line, and what each shows works through the
// engine's input.
#include "core/MainManager.h"
#include "debug/PointGizmoHandler.h"
#include "debug/playground/PolygonCornerDragger.h"
#include "economy/upgrades/UpgradeButton.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/os/UrlOpener.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/PoolingManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using Veltrane::Managers::MainManager;

// Loads one playground scene per call and works it by object names, so renaming an object in a
// scene breaks the test that taps or reads it.
class PlaygroundScenesTest : public testing_support::GameTest {
 protected:
  // Lists the path in the build list before loading it, then steps once so that the scene's
  // objects have started when a test looks for them.
  void Load(const std::string& name) {
    StartEngine();
    const std::string path = "scenes/playground/" + name + ".scene";
    engine->scenes().buildList().Add(path);
    engine->scenes().LoadSceneNow(path);
    Step();
  }
  // Throws rather than returning null, so a wrong name ends the test with that name in the
  // message. If several objects share a name, the first one found is used.
  GameObject& Named(const std::string& name) {
    for (GameObject* go : engine::FindObjectsOfType<GameObject>())
      if (go->name() == name) return *go;
    throw std::runtime_error("no object " + name);
  }
  int Coins() { return MainManager::Instance()->CurrencyManager()->At(0).currencyAmount; }
  // Counts in frames of 1/60 s. Adding 0.5 rounds to the nearest frame, so 1.2 s gives 72 even if
  // the product comes out just below it.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST_F(PlaygroundScenesTest, EachSceneRuns300FramesWithoutAnErrorLine) {
  for (const char* name : {"CurrencyDrop", "Upgrades", "Ambient", "Triangulation", "Widgets"}) {
    SCOPED_TRACE(name);
    // Opened before the load, so lines written while the scene loads are checked too.
    engine::log::Capture log;
    Load(name);
    Step(300);
    // Warnings fail here as well as errors.
    for (const engine::log::Line& line : log.Lines())
      EXPECT_LT(line.level, engine::log::Level::Warn) << line.text;
    // Each scene gets an engine of its own, so this one goes before the next load starts another.
    engine.reset();
  }
}

// The framework runs without its level loop: no level loader, no level, the real HUD.
TEST_F(PlaygroundScenesTest, CurrencyDropFliesCoinsIntoTheHudAndPopsTexts) {
  Load("CurrencyDrop");
  ASSERT_TRUE(MainManager::Instance()->booted());
  EXPECT_EQ(engine->scenes().GetSceneByName("LevelLoaderScene"), nullptr);
  // Read first, so the check below does not depend on the starting balance.
  const int before = Coins();
  Tap(Named("FlyButton"));   // four coins of 5
  Tap(Named("TextButton"));  // a diamond of 50
  StepSeconds(2.5);          // before the 4-second repeat
  // Four coins of 5 and one diamond of 50 add 70.
  EXPECT_EQ(Coins(), before + 4 * 5 + 50);
  // About 3.5 seconds have now passed, still short of the repeat, so everything that flew should
  // be back in its pool and inactive.
  StepSeconds(1);
  auto& pools = *MainManager::Instance()->PoolingManager();
  for (PoolID id : {PoolID::Currency, PoolID::CurrencyDropElement, PoolID::CurrencyText})
    for (const auto& queued : *pools.QueueOf(id)) EXPECT_FALSE(queued->activeSelf());
}

TEST_F(PlaygroundScenesTest, UpgradesAreBoughtWithCoinsFromTheGetCoinsButton) {
  Load("Upgrades");
  auto& speed =
      *Named("SpeedUpgrade").GetComponent<Zk::GameMechanics::IncrementalIdle::UpgradeButton>();
  // Nothing has been earned yet, so the button cannot be pressed.
  EXPECT_FALSE(speed.Group()->interactable());
  Tap(Named("GetCoinsButton"));
  StepSeconds(2);
  EXPECT_EQ(Coins(), 200);
  ASSERT_TRUE(speed.Group()->interactable());
  Tap(Named("SpeedUpgrade"));
  // The first level cost 50 of the 200 coins; the label then shows the price of the next one.
  EXPECT_EQ(Coins(), 150);
  EXPECT_EQ(speed.Item()->currentLevel, 1);
  EXPECT_EQ(Named("SpeedLevel").GetComponent<engine::Text>()->text(), "1");
  EXPECT_EQ(Named("SpeedPrice").GetComponent<engine::Text>()->text(), "65");
}

TEST_F(PlaygroundScenesTest, TriangulationFollowsACornerDraggedByThePointer) {
  Load("Triangulation");
  auto* corners = engine::FindObjectOfType<Veltrane::Utility::Triangulator::PointGizmoHandler>();
  const engine::Text& info = *Named("Info").GetComponent<engine::Text>();
  // A simple outline of n corners splits into n - 2 triangles, here 7 - 2 = 5.
  EXPECT_EQ(info.text(), "7 corners, 5 triangles");
  // Drag the tip of the arrow (0, 2.9) down into the arrow's body: the outline folds over.
  const engine::Camera& camera = *engine::Camera::main();
  // Turns a point of the scene into pointer coordinates, so the drag does not depend on the size
  // of the window.
  const auto screen = [&](float x, float y) {
    return engine::Vector2(camera.WorldToScreenPoint({x, y, 0}));
  };
  // Press, move and release each get their own frame, so that the dragger sees them one after
  // another.
  engine->input().QueuePointerDown(screen(0, 2.9f));
  Step();
  engine->input().QueuePointerMove(screen(0.4f, 1.6f));
  Step();
  engine->input().QueuePointerUp(screen(0.4f, 1.6f));
  Step();
  // The point has gone to the screen and back, hence the tolerance. The corner's object below is
  // compared exactly, because it takes its position from the vertex itself.
  EXPECT_NEAR(corners->vertices[4].x, 0.4f, 1e-3f);
  EXPECT_NEAR(corners->vertices[4].y, 1.6f, 1e-3f);
  EXPECT_EQ(Named("Corner 4").transform().position().y, corners->vertices[4].y);
  EXPECT_EQ(info.text(), "7 corners, 5 triangles");
  // -1 means that no corner is held, so the release has ended the drag.
  EXPECT_EQ(Named("PolygonTester").GetComponent<Veltrane::Debug::PolygonCornerDragger>()->dragged(),
            -1);
}

TEST_F(PlaygroundScenesTest, WidgetsCountUpAndOpenTheLinkThroughTheUrlOpener) {
  std::vector<std::string> opened;
  // Stands in for the real launcher so that no browser opens. The first argument is the program
  // and is skipped, and returning true reports success.
  engine::UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
    opened.insert(opened.end(), argv.begin() + 1, argv.end());
    return true;
  });
  Load("Widgets");
  Tap(Named("CountUpButton"));
  StepSeconds(1.2);
  EXPECT_EQ(Named("Counter").GetComponent<engine::Text>()->text(), "250 coins");
  Tap(Named("UrlButton"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com"});
  // The launcher outlives the test and holds a reference to the local list, so it must be taken
  // out before the test returns.
  engine::UrlOpener::SetLauncher({});
}

}  // namespace
