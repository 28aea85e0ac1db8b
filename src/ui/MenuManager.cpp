#include "ui/MenuManager.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "core/utility/Delayer.h"
#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/Required.h"
#include "ui/ResultPanels.h"

namespace Veltrane::Managers {

using Events::EventHandler;
using Veltrane::Utility::Delayer;

namespace {
constexpr float kOpenGameAgainDelay = 0.2f;      // game seconds before the fail panel leaves
constexpr float kPostRestartRealSeconds = 0.5f;  // real seconds before the panels reset

::EditorGameSettings& GameSettings() {
  return *MainManager::Instance()->EditorGameSettings();
}
}  // namespace

void MenuManager::CheckPanels() const {
  engine::RequiredAll(*this, {{gamePanel, "gamePanel"},
                              {tutorialPanel, "tutorialPanel"},
                              {loadingPanel, "loadingPanel"},
                              {settingsPanel, "settingsPanel"},
                              {failPanel, "failPanel"},
                              {successPanel, "successPanel"}});
}

void MenuManager::Initialize() {
  if (isInitialized) return;
  CheckPanels();
  gamePanel->Initialize();
  tutorialPanel->Initialize();
  settingsPanel->Initialize();
  failPanel->Initialize();
  successPanel->Initialize();
  loadingPanel->Initialize();

  auto* bus = MainManager::Instance()->EventManager();
  bus->Register(EventTypes::LevelStart, EventHandler::Bind<&MenuManager::LevelStart>(this), false);
  bus->Register(EventTypes::LevelSuccess, EventHandler::Bind<&MenuManager::LevelSuccess>(this),
                false);
  bus->Register(EventTypes::LevelFail, EventHandler::Bind<&MenuManager::LevelFail>(this), false);
  bus->Register(EventTypes::LevelRestart, EventHandler::Bind<&MenuManager::LevelRestart>(this),
                false);
  bus->Register(EventTypes::LevelFinish, EventHandler::Bind<&MenuManager::LevelFinish>(this),
                false);
  bus->Register(EventTypes::LoadSceneStart, EventHandler::Bind<&MenuManager::LoadingStart>(this),
                false);
  bus->Register(EventTypes::LoadSceneFinish, EventHandler::Bind<&MenuManager::LoadingFinish>(this),
                false);
  isInitialized = true;
}

void MenuManager::LevelStart(Events::EventArgs*) {
  youWin = false;
  gameOver = false;
  inPlay_ = true;
  // A result belongs to the level that gave it: a level without one (a hex board) shows none.
  if (auto* win = dynamic_cast<Menu::WinPanel*>(successPanel.get())) win->ClearResult();
}

void MenuManager::Update() {
  if (isInitialized && engine::Engine::Current().input().GetBackKeyDown()) OnBackKey();
}

void MenuManager::OnBackKey() {
  if (settingsPanel->IsOpen()) {
    settingsPanel->Exit();
    return;
  }
  // Only during play, with the settings button on the HUD: not over a result or a reload (a level
  // starts while its loader still waits, behind the closed iris).
  if (!inPlay_ || reloading_ || youWin || gameOver ||
      !gamePanel->settingsButton->activeInHierarchy())
    return;
  settingsPanel->Open();
}

void MenuManager::LevelFail(Events::EventArgs*) {
  engine::log::Info("Fail");
  // A result that comes once the level is being left (a car the player sent off before pressing
  // Restart in the settings leaves during the iris's close) gets no panel: the next level would
  // come in under it.
  if (youWin || gameOver || !inPlay_) return;
  gameOver = true;
  gamePanel->settingsButton->SetActive(false);
  // The HUD fades out under the fail panel, as under the win panel, so nothing of it shows
  // through; buying moves brings it back (OpenGameAgain).
  ShowResultLater(GameSettings().failPanelAppearTime, *failPanel);
}

void MenuManager::LevelSuccess(Events::EventArgs*) {
  engine::log::Info("Success");
  if (youWin || gameOver || !inPlay_) return;  // as for a failure
  youWin = true;
  gamePanel->settingsButton->SetActive(false);
  ShowResultLater(GameSettings().successPanelAppearTime, *successPanel);
}

void MenuManager::ShowResultLater(float delay, Menu::PanelManager& panel) {
  const int64_t reload = reloads_;
  Delayer::Delay(delay, this, [this, &panel, reload] {
    // The level was left before its result came up (lost or won in the moment the settings
    // opened, then Restart in them): the panel must not come up over the next level.
    if (reload != reloads_) return;
    gamePanel->Disappear();
    panel.Appear(nullptr);
  });
}

void MenuManager::LevelRestart(Events::EventArgs*) {
  StartRoutine(PostLevelRestart());
}

void MenuManager::LevelFinish(Events::EventArgs*) {
  StartRoutine(PostLevelRestart());
}

engine::Routine MenuManager::PostLevelRestart() {
  // Each event starts its own routine; a running one is not stopped.
  co_await engine::WaitForRealSeconds(kPostRestartRealSeconds);
  failPanel->Disappear();
  successPanel->Disappear();
  gamePanel->Appear(nullptr);
}

void MenuManager::LoadingStart(Events::EventArgs* args) {
  inPlay_ = false;
  reloading_ = true;
  ++reloads_;
  loadingPanel->Appear(args);
}

void MenuManager::LoadingFinish(Events::EventArgs*) {
  reloading_ = false;
  loadingPanel->Disappear();
  gamePanel->Appear(nullptr);
}

void MenuManager::OpenGameAgain() {
  youWin = false;
  gameOver = false;
  gamePanel->settingsButton->SetActive(true);
  Delayer::Delay(kOpenGameAgainDelay, this, [this] {
    gamePanel->Appear(nullptr);
    failPanel->Disappear();
  });
  gamePanel->LevelStarted(nullptr);
}

}  // namespace Veltrane::Managers

ENGINE_REGISTER(Veltrane::Managers::MenuManager);
