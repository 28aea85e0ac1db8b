// A headless game over a copy of the shipped assets, with the preference store in a temporary
// folder: write catalogue or settings overrides, boot the real manager scene, play levels.
#pragma once

#include "core/MainManager.h"
#include "core/events/EventArgs.h"
#include "levels/LevelManager.h"
#include "platform/app/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// Counts the bus events the level loop turns on; registered after every manager.
struct LoopWatcher {
  int loaded = 0;
  int started = 0;
  int loaderLeft = 0;
  std::vector<int> startValues;  // the counter each LevelStart carried
  void OnLevelLoaded(Veltrane::Managers::Events::EventArgs*) { ++loaded; }
  void OnLevelStart(Veltrane::Managers::Events::EventArgs* args);
  void OnLoadSceneFinish(Veltrane::Managers::Events::EventArgs*) { ++loaderLeft; }
};

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Overrides, written before StartEngine.
  void Asset(const std::string& path, const std::string& content) { assets.Write(path, content); }
  // A catalogue of `count` templates ("levels/test/<i>.prefab", root named "Level <i>").
  void TemplateCatalogue(int count, int loopStart = 0, bool shuffle = false);
  // A catalogue of the one template at `assetPath`, in the assets already.
  void CatalogueOf(const std::string& assetPath);
  // A catalogue of `count` whole scenes ("scenes/levels/Level<i>.scene"), added to the build list.
  void SceneCatalogue(int count, int loopStart = 0, bool shuffle = false);
  void Controller(const std::string& controllerType);
  // Adds a scene file to the assets and the build list.
  void ExtraScene(const std::string& path, const std::string& content);

  void StartEngine();
  // StartEngine when needed, and has the publisher SDK keep what it is sent (recorded()).
  void RecordSdk();
  // StartEngine when needed, loads "ManagerScene" and steps until the boot has run.
  Veltrane::Managers::MainManager* Boot();
  void Step(int frames = 1, double dt = 1.0 / 60.0) { engine->StepFrames(frames, dt); }
  // Steps until `done` holds; false (and a test failure) after `maxFrames`.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);
  // Presses and releases the pointer at a screen point, a frame each, as a finger taps.
  void TapScreen(const engine::Vector2& screen);
  // Taps the screen point of `world` through the main camera.
  void TapWorld(const engine::Vector3& world);
  // Taps the centre of a UI element on the screen.
  void Tap(const engine::GameObject& element);
  // Waits until the current level has started and the loader has left (counts since the last
  // PlayLevel).
  bool WaitForLevel();
  // Waits for the level, wins it and finishes it as the win panel would; returns the catalogue
  // entry that was played.
  int PlayLevel();

  Veltrane::Managers::LevelManager& Catalogue();
  engine::PreferenceStore& prefs() { return *store; }
  std::string StoredOrder() const { return store->GetString("LevelList", "<absent>"); }

  TempFolder assets;
  TempFolder data;
  std::unique_ptr<engine::PreferenceStore> store;
  std::unique_ptr<engine::Engine> engine;
  LoopWatcher watcher;
  std::vector<std::string> extraScenes;
};

}  // namespace testing_support
