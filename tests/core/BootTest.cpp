/*
 * Boots the game from its manager scene and checks what is ready at which frame, in which order
 * the event handlers run, how a scene unload is delayed and how a changed scene file alters the
 * boot. Tests that need the state before the boot start the engine and load the scene by hand; the
 * others call Boot(). Changed scenes and data assets are written before the engine starts, so that
 * the load picks them up.
 */
#include "core/events/EventManager.h"
#include "platform/log/Log.h"
#include "services/RemoteConfigGetter.h"
#include "support/GameFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

using testing_support::GameTest;
using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventManager;

namespace {

class BootTest : public GameTest {
 protected:
  // The shipped manager scene, changed by `edit` and written back into the test's assets.
  template <class F>
  void EditManagerScene(F edit) {
    std::ifstream in(assets.path() / "scenes/ManagerScene.scene");
    nlohmann::json doc = nlohmann::json::parse(in);
    edit(doc);
    Asset("scenes/ManagerScene.scene", doc.dump());
  }
  // The objects the handlers of `type` belong to, in running order.
  std::vector<const void*> Owners(EventTypes type) {
    std::vector<const void*> out;
    // An event type without a handler list gives a null pointer here and so an empty result.
    if (const auto* list = MainManager::Instance()->EventManager()->ChainOf(type).handlers())
      for (const auto& h : *list) out.push_back(h.target());
    return out;
  }
};

TEST_F(BootTest, NothingStartsBeforeThePublisherSdkIsReady) {
  StartEngine();
  // The load is complete when this call returns, before any frame has run, so the checks up to the
  // first Step() see the managers present but not yet initialised.
  engine->scenes().LoadSceneNow("ManagerScene");
  auto* root = MainManager::Instance();
  EXPECT_EQ(engine->targetFrameRate, 60);
  EXPECT_EQ(engine->vSyncCount, 0);
  EXPECT_FALSE(root->booted());
  EXPECT_EQ(root->EventManager(), nullptr);
  EXPECT_FALSE(engine::FindObjectOfType<Veltrane::Managers::MenuManager>()->initialized());
  EXPECT_FALSE(root->SettingsManager()->initialized());
  EXPECT_EQ(engine->scenes().GetSceneByName("LevelLoaderScene"), nullptr);
  Step();  // the ready notification comes on the next frame and boots
  EXPECT_TRUE(root->booted());
  EXPECT_EQ(root->LastLoadedScene(), "");  // the loader scene arrives at the end of this frame
  EXPECT_NE(engine->scenes().GetSceneByName("LevelLoaderScene"), nullptr);
  for (bool initialised :
       {root->MenuManager()->initialized(), root->SettingsManager()->initialized(),
        !root->PoolingManager()->objectPools.empty(), root->AudioManager()->isInitlialize,
        root->inputManager->initialized()})
    EXPECT_TRUE(initialised);
}

TEST_F(BootTest, HandlersRunInBootOrder) {
  // Two currencies, of which only the second resets on a level change. That is why LevelLoaded is
  // expected to hold a handler owned by that one currency and none by the first.
  Asset("data/CurrencyManager.asset", R"({ "type": "CurrencyManager", "currencies": [
      { "currencySign": "$" }, { "currencySign": "*", "resetOnLevelChange": true } ] })");
  auto* root = Boot();
  const void* bus = root->EventManager();
  const void* game = root->GameManager();
  const void* sdk = root->SdkManager();
  const void* currencies = root->CurrencyManager();
  // Handlers are matched by address, so this must point at the element inside the manager's own
  // list, not at a copy, and be taken after the boot has filled that list.
  const void* perLevel = &root->CurrencyManager()->currencies[1];
  const void* menu = root->MenuManager();
  const void* hud = root->MenuManager()->GamePanel();
  const void* hint = root->MenuManager()->tutorialPanel.get();
  const void* remote = engine::FindObjectOfType<RemoteConfigGetter>();
  const void* pools = root->PoolingManager();
  const void* audio = root->AudioManager();
  const void* watch = &watcher;  // the fixture's own handlers come after the boot's
  using V = std::vector<const void*>;
  // Each check compares the whole chain, so a missing, extra or swapped handler fails it. On
  // LevelFinish, for example, the menu has to run before the pools, and the game manager last.
  EXPECT_EQ(Owners(EventTypes::LevelFinish), (V{bus, hud, hint, menu, pools, game}));
  EXPECT_EQ(Owners(EventTypes::LevelRestart), (V{bus, hud, hint, menu, pools, game}));
  EXPECT_EQ(Owners(EventTypes::LevelSuccess), (V{menu, sdk, audio, game}));
  EXPECT_EQ(Owners(EventTypes::LevelFail), (V{hud, menu, sdk, audio}));
  EXPECT_EQ(Owners(EventTypes::LevelStart), (V{hud, hint, menu, sdk, audio, watch}));
  EXPECT_EQ(Owners(EventTypes::LevelLoaded), (V{perLevel, hud, remote, audio, game, watch}));
  EXPECT_EQ(Owners(EventTypes::CurrencyEarned), (V{currencies, hud, audio}));
  EXPECT_EQ(Owners(EventTypes::CurrencySpent), (V{currencies, hud}));
  EXPECT_EQ(Owners(EventTypes::LoadSceneStart), (V{menu}));
  EXPECT_EQ(Owners(EventTypes::LoadSceneFinish), (V{menu, watch}));
}

TEST_F(BootTest, UnloadSceneWaitsOneSecondOfGameTime) {
  TemplateCatalogue(3);
  auto* root = Boot();
  ASSERT_TRUE(WaitForLevel());
  root->UnloadScene("LevelScene");
  // At 60 frames a second, 55 steps are about 0.92 s, still short of the second; the 6 further
  // steps bring it to 61 frames, just past it.
  Step(55);
  EXPECT_NE(engine->scenes().GetSceneByName("LevelScene"), nullptr);
  Step(6);
  EXPECT_EQ(engine->scenes().GetSceneByName("LevelScene"), nullptr);
}

TEST_F(BootTest, TheMenuManagerIsTheFirstOneFoundInTheLoadedScenes) {
  EditManagerScene([](nlohmann::json& doc) {
    doc["objects"].push_back({{"id", "editor-menu"},
                              {"name", "Editor Menu"},
                              {"components", {{{"type", "MenuManager"}}}}});
    // The registry's own reference is turned to the added menu, which stands last among the
    // objects. The boot still ends up with the original one, so the search through the scenes
    // decides, not this reference.
    doc["objects"][0]["components"][0]["menuManager"] = {{"ref", "editor-menu"},
                                                         {"component", "MenuManager"}};
  });
  auto* root = Boot();
  EXPECT_EQ(root->MenuManager()->gameObject().name(), "MenuManager");
}

TEST_F(BootTest, ARegistryWithAMissingManagerNamesItAndDoesNotBoot) {
  EditManagerScene(
      [](nlohmann::json& doc) { doc["objects"][0]["components"][0].erase("gameManager"); });
  StartEngine();
  // The capture has to exist before the scene loads, or an error logged during the load would be
  // missed.
  engine::log::Capture log;
  engine->scenes().LoadSceneNow("ManagerScene");
  // One step is enough to boot an intact scene, so still being unbooted after three is down to the
  // missing reference.
  Step(3);
  EXPECT_FALSE(MainManager::Instance()->booted());
  EXPECT_TRUE(log.Contains("MainManager on 'MainManager': gameManager is not set",
                           engine::log::Level::Error));
}

}  // namespace
