// The booted manager scene with its real panels: helpers to reach the menu, count the reload
// events and tap a UI element at its screen point through the engine's input.
#pragma once

#include "core/events/EventHandler.h"
#include "core/events/EventManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"
#include "ui/MenuManager.h"
#include "ui/ResultPanels.h"

namespace testing_support {

struct ReloadCounter {
  int finish = 0;
  int restart = 0;
  void OnFinish(Veltrane::Managers::Events::EventArgs*) { ++finish; }
  void OnRestart(Veltrane::Managers::Events::EventArgs*) { ++restart; }
};

class MenuTest : public GameTest {
 protected:
  // Boots, waits for the first level and starts counting LevelFinish and LevelRestart.
  void BootToLevel() {
    Boot();
    ASSERT_TRUE(WaitForLevel());
    using Veltrane::Managers::Events::EventHandler;
    auto* bus = Veltrane::Managers::MainManager::Instance()->EventManager();
    bus->Register(EventTypes::LevelFinish, EventHandler::Bind<&ReloadCounter::OnFinish>(&reloads),
                  false);
    bus->Register(EventTypes::LevelRestart, EventHandler::Bind<&ReloadCounter::OnRestart>(&reloads),
                  false);
  }
  Veltrane::Managers::MenuManager& Menu() {
    return *Veltrane::Managers::MainManager::Instance()->MenuManager();
  }
  Veltrane::Managers::Menu::GamePanel& Hud() { return *Menu().GamePanel(); }
  static bool Shown(const Veltrane::Managers::Menu::PanelManager* p) { return p->shown(); }
  static bool Active(const Veltrane::Managers::Menu::PanelManager* p) {
    return p->gameObject().activeSelf();
  }
  // Frames of 1/60 s for `seconds`.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  ReloadCounter reloads;
};

}  // namespace testing_support
