// The owner of every panel of the screen overlay: initialises them at boot and shows and hides
// them on the level events of the bus. It alone decides when the result panels come up.
#pragma once

#include "core/events/EventArgs.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "ui/GamePanel.h"
#include "ui/LoadingPanel.h"
#include "ui/PanelManager.h"
#include "ui/SettingsPanel.h"
#include "ui/TutorialPanel.h"

namespace Veltrane::Managers {

class MenuManager : public engine::Behaviour {
 public:
  engine::Ref<Menu::GamePanel> gamePanel;
  engine::Ref<::TutorialPanel> tutorialPanel;
  engine::Ref<Menu::LoadingPanel> loadingPanel;
  engine::Ref<::SettingsPanel> settingsPanel;
  engine::Ref<Menu::PanelManager> failPanel;     // a FailPanel
  engine::Ref<Menu::PanelManager> successPanel;  // a WinPanel
  bool youWin = false;                           // a success has been taken for the current level
  bool gameOver = false;                         // a failure has been taken for the current level
  bool isInitialized = false;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(MenuManager, gamePanel));
    f(ENGINE_FIELD(MenuManager, tutorialPanel));
    f(ENGINE_FIELD(MenuManager, loadingPanel));
    f(ENGINE_FIELD(MenuManager, settingsPanel));
    f(ENGINE_FIELD(MenuManager, failPanel));
    f(ENGINE_FIELD(MenuManager, successPanel));
    f.Method(ENGINE_METHOD(MenuManager, OpenGameAgain));
  }

  Menu::GamePanel* GamePanel() const { return gamePanel.get(); }
  Menu::PanelManager* FailPanel() const { return failPanel.get(); }
  Menu::PanelManager* SuccessPanel() const { return successPanel.get(); }
  bool initialized() const { return isInitialized; }

  // Once: initialises the panels, then subscribes to the level events. A panel left unset in the
  // scene is named in the error, and nothing is initialised.
  void Initialize();

  void LevelStart(Events::EventArgs* args);
  void LevelFail(Events::EventArgs* args);
  void LevelSuccess(Events::EventArgs* args);
  void LevelRestart(Events::EventArgs* args);
  void LevelFinish(Events::EventArgs* args);
  // Half a second of real time after a reload starts: result panels out, HUD in.
  engine::Routine PostLevelRestart();
  void LoadingStart(Events::EventArgs* args);
  void LoadingFinish(Events::EventArgs* args);
  // Back to play after a failure (bought moves): flags cleared, fail panel out 0.2 s later.
  void OpenGameAgain();

  // The back key (Esc): closes the open settings, or opens them during play.
  void Update() override;
  void OnBackKey();
  bool inPlay() const { return inPlay_; }
  // From the boot, and from each reload's start, until the new level's loader has left and the
  // iris opens. The loader waits in game time, so the settings (which pause it) stay shut then.
  bool reloading() const { return reloading_; }

 private:
  void CheckPanels() const;
  // After `delay` seconds of game time: the HUD out, `panel` in (the win or the fail panel).
  void ShowResultLater(float delay, Menu::PanelManager& panel);

  bool inPlay_ = false;    // from LevelStart until a reload starts
  bool reloading_ = true;  // the first level comes in through the iris too
  int64_t reloads_ = 0;    // reloads started: a result scheduled before one is stale
};

}  // namespace Veltrane::Managers
