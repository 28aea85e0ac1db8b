#include "ui/MenuManager.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "core/utility/Delayer.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Required.h"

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
}

void MenuManager::LevelFail(Events::EventArgs*) {
  engine::log::Info("Fail");
  if (youWin || gameOver) return;
  gameOver = true;
  gamePanel->settingsButton->SetActive(false);
  Delayer::Delay(GameSettings().failPanelAppearTime, this, [this] {
    gamePanel->Appear(nullptr);
    failPanel->Appear(nullptr);
  });
}

void MenuManager::LevelSuccess(Events::EventArgs*) {
  engine::log::Info("Success");
  if (youWin || gameOver) return;
  youWin = true;
  gamePanel->settingsButton->SetActive(false);
  Delayer::Delay(GameSettings().successPanelAppearTime, this, [this] {
    gamePanel->Disappear();
    successPanel->Appear(nullptr);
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
  loadingPanel->Appear(args);
}

void MenuManager::LoadingFinish(Events::EventArgs*) {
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
