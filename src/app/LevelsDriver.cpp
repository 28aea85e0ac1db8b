#include "app/LevelsDriver.h"

#include "bot/Finger.h"
#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "core/events/EventRunner.h"
#include "levels/LevelLoopWatch.h"
#include "levels/LevelManager.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/os/HeapInUse.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/MenuManager.h"

#include <functional>
#include <iostream>
#include <string>

namespace veltrane::app {

namespace {

using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventRunner;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMaxFramesPerStep = 1200;  // 20 s of game time: far beyond any step of the loop
constexpr const char* kManagerScene = "ManagerScene";
constexpr const char* kCatalogue = "data/LevelManager.asset";

bool StepUntil(engine::Engine& engine, const std::function<bool()>& done, const char* what) {
  for (int i = 0; i < kMaxFramesPerStep; ++i) {
    if (done()) return true;
    engine.StepFrames(1, kFrame);
  }
  engine::log::Error(std::string("levels driver: gave up waiting for ") + what);
  return false;
}

// Waits for the win panel and presses its next-level button at its screen point, as a player would;
// the iris then closes and raises the level finish.
bool PressNextLevel(engine::Engine& engine, Veltrane::Managers::MenuManager& menu) {
  Veltrane::Managers::Menu::PanelManager* panel = menu.SuccessPanel();
  auto shown = [panel] { return panel->shown(); };
  if (!StepUntil(engine, shown, "the win panel")) return false;
  auto* button = panel->gameObject().GetComponentInChildren<engine::Button>();
  if (!button) {
    engine::log::Error("levels driver: the win panel has no button");
    return false;
  }
  bot::Finger finger(engine);
  finger.Tap(engine::RectOf(button->gameObject())->worldRect().center());
  while (finger.busy()) {
    engine.StepFrames(1, kFrame);
    finger.AfterFrame();
  }
  return true;
}

}  // namespace

int RunLevels(engine::Engine& engine, int levels, bool heapInUse) {
  engine.scenes().LoadSceneNow(kManagerScene);
  MainManager* root = MainManager::Instance();
  if (!StepUntil(
          engine, [&] { return root->booted(); }, "the boot"))
    return 1;

  Veltrane::Managers::LevelLoopWatch watcher(*root->EventManager());
  auto catalogue = engine.assets().Load<Veltrane::Managers::LevelManager>(kCatalogue);

  for (int played = 0; played < levels; ++played) {
    // The boot or the previous finish loads the loader; it starts the level at once, or at the
    // first press for games with an input control.
    auto ready = [&] { return watcher.LevelInPlay(engine); };
    if (!StepUntil(engine, ready, "the level to start")) return 1;
    const int counter = engine::Prefs().GetInt("Level", 0);
    const int entry = catalogue->selectedEntry();
    watcher.Clear();
    EventRunner::LevelSuccess();
    if (!PressNextLevel(engine, *root->MenuManager())) return 1;
    std::cout << "level " << played + 1 << "/" << levels << ": counter " << counter
              << ", catalogue entry " << entry << ", next counter "
              << engine::Prefs().GetInt("Level", 0);
    if (heapInUse) std::cout << ", heap in use " << engine::HeapInUse() << " bytes";
    std::cout << std::endl;
  }
  return 0;
}

}  // namespace veltrane::app
