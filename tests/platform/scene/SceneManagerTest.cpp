// Scenes by name or path from the build list: direct loads complete at the end of the frame,
// asynchronous ones a frame or more later, single or additive; unloads; moving a root object to
// another scene; a queued load of a bad file is logged and reported, and later loads still run.
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

#include <stdexcept>
#include <string>

using namespace engine;
using testing_support::EngineTest;

namespace {

// A board with a child, and a second scene with one object.
constexpr const char* kLevel = R"({ "objects": [
  { "id": "root", "name": "Board" },
  { "id": "kid", "name": "Kid", "parent": "root" }
] })";

class SceneManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Asset("scenes/Level.scene", kLevel);
    Asset("scenes/Other.scene", R"({ "objects": [ { "id": "o", "name": "Other" } ] })");
    engine->scenes().buildList().Add("scenes/Level.scene");
    engine->scenes().buildList().Add("scenes/Other.scene");
  }
};

TEST_F(SceneManagerTest, DirectAndAsyncLoadsSingleAndAdditive) {
  SceneManager& sm = engine->scenes();
  sm.LoadScene("Level");
  EXPECT_EQ(sm.sceneCount(), 0) << "a direct load completes at the end of the frame";
  Step();
  EXPECT_EQ(sm.sceneCount(), 1);
  sm.LoadScene("scenes/Other.scene", LoadSceneMode::Additive);
  Step();
  EXPECT_EQ(sm.sceneCount(), 2);
  EXPECT_EQ(sm.GetActiveScene()->name(), "Level");

  auto op = sm.LoadSceneAsync("Other", LoadSceneMode::Single);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(sm.sceneCount(), 2);
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(sm.sceneCount(), 1);
  EXPECT_EQ(sm.GetSceneAt(0).name(), "Other");

  sm.LoadScene("Level", LoadSceneMode::Additive);
  Step();
  GameObject* other = sm.GetSceneByName("Other")->GetRootGameObjects()[0];
  Ref<GameObject> ref = other;
  auto unload = sm.UnloadSceneAsync("Other");
  ASSERT_TRUE(unload);
  EXPECT_TRUE(ref);
  Step(2);
  EXPECT_TRUE(unload->isDone());
  EXPECT_FALSE(ref);
  EXPECT_EQ(sm.sceneCount(), 1);
  EXPECT_TRUE(sm.UnloadScene("Level"));
  EXPECT_EQ(sm.sceneCount(), 0);
  EXPECT_FALSE(sm.UnloadScene("Level"));
  EXPECT_THROW(sm.LoadScene("Missing"), std::invalid_argument);
}

TEST_F(SceneManagerTest, MoveRootObjectToAnotherScene) {
  SceneManager& sm = engine->scenes();
  sm.LoadSceneNow("Level");
  Scene& other = sm.LoadSceneNow("Other", LoadSceneMode::Additive);
  GameObject* board = sm.GetSceneByName("Level")->GetRootGameObjects()[0];
  sm.MoveGameObjectToScene(*board, other);
  EXPECT_EQ(board->scene(), &other);
  EXPECT_EQ(board->transform().GetChild(0)->gameObject().scene(), &other);
  sm.UnloadScene("Level");
  EXPECT_TRUE(board->IsAlive());
}

TEST_F(SceneManagerTest, QueuedLoadOfBadFileIsLoggedNotFatal) {
  Asset("scenes/Broken.scene", "{ oops");
  engine->scenes().buildList().Add("scenes/Broken.scene");
  engine::log::Capture capture;
  auto op = engine->scenes().LoadSceneAsync("Broken");
  Step(3);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed()) << "a load that did not happen is not reported as done well";
  EXPECT_NE(op->error().find("scenes/Broken.scene"), std::string::npos) << op->error();
  EXPECT_TRUE(capture.Contains("scenes/Broken.scene", engine::log::Level::Error));
  auto good = engine->scenes().LoadSceneAsync("Other");
  Step(2);
  EXPECT_TRUE(good->isDone());
  EXPECT_FALSE(good->failed());
}

}  // namespace
