// The menu manager's slot in the boot: found in the loaded scenes and initialised after the
// settings. The panels, the HUD and their level handlers come with the user interface.
#pragma once

#include "core/standins/GamePanel.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

namespace Veltrane::Managers {

class MenuManager : public engine::Behaviour {
 public:
  engine::Ref<Menu::GamePanel> gamePanel;

  template <class F>
  static void Describe(F& f) {
    f("gamePanel", &MenuManager::gamePanel);
  }

  void Initialize() { initialized_ = true; }
  bool initialized() const { return initialized_; }

  Menu::GamePanel* GamePanel() const { return gamePanel.get(); }

  // Takes the player from the fail panel back to play; here it only counts the returns.
  void OpenGameAgain() { ++gameAgainCount_; }
  int gameAgainCount() const { return gameAgainCount_; }

 private:
  bool initialized_ = false;
  int gameAgainCount_ = 0;
};

}  // namespace Veltrane::Managers
