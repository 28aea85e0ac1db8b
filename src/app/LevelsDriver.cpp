#include "app/LevelsDriver.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "core/events/EventRunner.h"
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
using Veltrane::Managers::Events::EventArgs;
using Veltrane::Managers::Events::EventHandler;
using Veltrane::Managers::Events::EventRunner;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMaxFramesPerStep = 1200;  // 20 s of game time: far beyond any step of the loop
constexpr const char* kManagerScene = "ManagerScene";
constexpr const char* kLoaderScene = "LevelLoaderScene";
constexpr const char* kCatalogue = "data/LevelManager.asset";

// Watches the bus for the moments the driver waits for.
struct Watcher {
  bool loaded = false;
  bool started = false;
  bool loaderLeft = false;
  void OnLevelLoaded(EventArgs*) { loaded = true; }
  void OnLevelStart(EventArgs*) { started = true; }
  void OnLoadSceneFinish(EventArgs*) { loaderLeft = true; }
};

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
  auto shown = [panel] {
    return panel->gameObject().activeSelf() && panel->canvasGroup->interactable() &&
           panel->canvasGroup->alpha() >= 1.f;
  };
  if (!StepUntil(engine, shown, "the win panel")) return false;
  auto* button = panel->gameObject().GetComponentInChildren<engine::Button>();
  if (!button) {
    engine::log::Error("levels driver: the win panel has no button");
    return false;
  }
  const engine::Rect r = engine::RectOf(button->gameObject())->worldRect();
  const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
  engine.input().QueuePointerDown(centre);
  engine.StepFrames(1, kFrame);
  engine.input().QueuePointerUp(centre);
  engine.StepFrames(1, kFrame);
  return true;
}

}  // namespace

int RunLevels(engine::Engine& engine, int levels, bool heapInUse) {
  engine.scenes().LoadSceneNow(kManagerScene);
  MainManager* root = MainManager::Instance();
  if (!StepUntil(
          engine, [&] { return root->booted(); }, "the boot"))
    return 1;

  Watcher watcher;
  auto* bus = root->EventManager();
  bus->Register(EventTypes::LevelLoaded, EventHandler::Bind<&Watcher::OnLevelLoaded>(&watcher),
                false);
  bus->Register(EventTypes::LevelStart, EventHandler::Bind<&Watcher::OnLevelStart>(&watcher),
                false);
  bus->Register(EventTypes::LoadSceneFinish,
                EventHandler::Bind<&Watcher::OnLoadSceneFinish>(&watcher), false);
  auto catalogue = engine.assets().Load<Veltrane::Managers::LevelManager>(kCatalogue);
  Veltrane::Managers::Events::Vector3Args press;

  for (int played = 0; played < levels; ++played) {
    // The boot or the previous finish loads the loader; it starts the level at once, or at the
    // first press for games with an input control.
    auto ready = [&] {
      if (watcher.loaded && !watcher.started) EventRunner::HoldStart(&press);
      return watcher.started && watcher.loaderLeft && !engine.scenes().GetSceneByName(kLoaderScene);
    };
    if (!StepUntil(engine, ready, "the level to start")) return 1;
    const int counter = engine::Prefs().GetInt("Level", 0);
    const int entry = catalogue->selectedEntry();
    watcher = {};
    EventRunner::LevelSuccess();
    if (!PressNextLevel(engine, *root->MenuManager())) return 1;
    std::cout << "level " << played + 1 << "/" << levels << ": counter " << counter
              << ", catalogue entry " << entry << ", next counter "
              << engine::Prefs().GetInt("Level", 0);
    if (heapInUse) std::cout << ", heap in use " << engine::HeapInUse() << " bytes";
    std::cout << std::endl;
  }
  bus->Unregister(EventTypes::LevelLoaded, EventHandler::Bind<&Watcher::OnLevelLoaded>(&watcher));
  bus->Unregister(EventTypes::LevelStart, EventHandler::Bind<&Watcher::OnLevelStart>(&watcher));
  bus->Unregister(EventTypes::LoadSceneFinish,
                  EventHandler::Bind<&Watcher::OnLoadSceneFinish>(&watcher));
  return 0;
}

}  // namespace veltrane::app
