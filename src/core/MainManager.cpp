#include "core/MainManager.h"

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/Required.h"
#include "platform/sdk/PublisherSdk.h"
#include "services/RemoteConfigGetter.h"

#include <string>

namespace Veltrane::Managers {

namespace {
constexpr int kTargetFrameRate = 60;
constexpr float kUnloadDelaySeconds = 1.f;
}  // namespace

MainManager::MainManager()
    : remoteConfigManager(std::make_unique<Veltrane::Utility::RemoteConfigManager>()) {}

MainManager::~MainManager() = default;

void MainManager::Awake() {
  engine::PublisherSdk& sdk = engine::Engine::Current().Get<engine::PublisherSdk>();
  // The SDK may report ready after this object is gone; the weak handle then ignores it.
  engine::Ref<MainManager> self(this);
  sdk.AddReadyListener([self] {
    if (self) self->OnOrbelinReady();
  });
  sdk.Initialize();
  engine::Engine& e = engine::Engine::Current();
  e.targetFrameRate = kTargetFrameRate;
  e.vSyncCount = 0;
}

void MainManager::OnOrbelinReady() {
  Initialize();
}

void MainManager::Initialize() {
  Boot(true);
}

void MainManager::InitializeWithoutLevels() {
  Boot(false);
}

void MainManager::Boot(bool loadLevels) {
  // The SDK's ready notification and the scene bootstrap both start the boot; a second boot would
  // make a second bus and register every handler twice.
  if (booted_) {
    engine::log::Debug("MainManager: the boot has already run; this start is ignored");
    return;
  }
  // Check the registry before touching anything, so a broken manager scene names what is missing.
  auto* foundMenu = engine::FindObjectOfType<Veltrane::Managers::MenuManager>();
  engine::RequiredAll(*this, {{assetManager, "assetManager"},
                              {currencyManager, "currencyManager"},
                              {settingsManager, "settingsManager"},
                              {sdkManager, "sdkManager"},
                              {poolingManager, "poolingManager"},
                              {audioManager, "audioManager"},
                              {gameManager, "gameManager"},
                              {inputManager, "inputManager"},
                              {editorGameSettings, "editorGameSettings"},
                              {foundMenu, "menuManager (no MenuManager in the loaded scenes)"}});

  booted_ = true;
  assetManager->Initialize();
  eventManager = std::make_unique<Events::EventManager>();
  eventManager->Initialize();
  menuManager = foundMenu;
  currencyManager->Initialize();
  settingsManager->Initialize();
  menuManager->Initialize();
  sdkManager->Initialize();
  // The remote variables are refreshed beside the SDK bridge, before anything reads them.
  if (auto* remoteConfig = engine::FindObjectOfType<RemoteConfigGetter>())
    remoteConfig->Initialize();
  poolingManager->Initialize();
  audioManager->Initialize();
  gameManager->Initialize();
  inputManager->Initialize();
  if (loadLevels)
    engine::Engine::Current().scenes().LoadScene("LevelLoaderScene",
                                                 engine::LoadSceneMode::Additive);
}

void MainManager::UnloadScene(const std::string& sceneName) {
  StartRoutine(UnloadRoutine(sceneName));
}

engine::Routine MainManager::UnloadRoutine(std::string sceneName) {
  co_await engine::WaitForSeconds(kUnloadDelaySeconds);
  engine::Engine::Current().scenes().UnloadScene(sceneName);
}

}  // namespace Veltrane::Managers

ENGINE_REGISTER(Veltrane::Managers::MainManager);
