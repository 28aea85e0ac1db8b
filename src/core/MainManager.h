// The root of the game: the registry of every manager, and the boot that initialises them in a
// fixed order once the publisher SDK is ready, then loads the level loader.
#pragma once

#include "core/EditorGameSettings.h"
#include "core/EmptyManagers.h"
#include "core/events/EventManager.h"
#include "core/utility/MonoSingleton.h"
#include "economy/CurrencyDropManager.h"
#include "economy/CurrencyManager.h"
#include "input/InputManager.h"
#include "levels/GameManager.h"
#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/DynamicJoystick.h"
#include "services/AssetManager.h"
#include "services/AudioManager.h"
#include "services/PoolingManager.h"
#include "services/SDKManager.h"
#include "ui/MenuManager.h"
#include "ui/SettingsManager.h"

#include <memory>
#include <string>

namespace Veltrane::Managers {

class MainManager : public Veltrane::Utility::MonoSingleton<MainManager> {
 public:
  MainManager();
  ~MainManager() override;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(MainManager, editorGameSettings));
    f(ENGINE_FIELD(MainManager, gameManager));
    f(ENGINE_FIELD(MainManager, inputManager));
    f(ENGINE_FIELD(MainManager, currencyManager));
    f(ENGINE_FIELD(MainManager, assetManager));
    f(ENGINE_FIELD(MainManager, shopManager));
    f(ENGINE_FIELD(MainManager, sdkManager));
    f(ENGINE_FIELD(MainManager, settingsManager));
    f(ENGINE_FIELD(MainManager, poolingManager));
    f(ENGINE_FIELD(MainManager, audioManager));
    f(ENGINE_FIELD(MainManager, currencyDropManager));
    f(ENGINE_FIELD(MainManager, menuManager));
    f(ENGINE_FIELD(MainManager, joystick));
  }

  // Registers for the SDK's ready notification, starts the SDK and sets the frame-rate target.
  void Awake() override;

  // The boot, in its fixed order, ending with the additive load of "LevelLoaderScene". Both the
  // SDK's ready notification and the scene bootstrap call it; only the first call boots.
  void Initialize();
  // The same boot without its last step: no level loader is loaded, so no level is played.
  // Playground scenes start the framework this way around their own content.
  void InitializeWithoutLevels();
  bool booted() const { return booted_; }

  // Waits one second of game time, then unloads the named scene at once.
  void UnloadScene(const std::string& sceneName);

  Veltrane::Managers::MenuManager* MenuManager() const { return menuManager.get(); }
  void SetMenuManager(Veltrane::Managers::MenuManager* value) { menuManager = value; }
  Veltrane::Managers::GameManager* GameManager() const { return gameManager.get(); }
  Veltrane::Managers::CurrencyManager* CurrencyManager() const { return currencyManager.get(); }
  Veltrane::Managers::CurrencyDropManager* CurrencyDropManager() const {
    return currencyDropManager.get();
  }
  Events::EventManager* EventManager() const { return eventManager.get(); }
  ::AssetManager* AssetManager() const { return assetManager.get(); }
  ::ShopManager* ShopManager() const { return shopManager.get(); }
  SDKManager* SdkManager() const { return sdkManager.get(); }
  Veltrane::Managers::SettingsManager* SettingsManager() const { return settingsManager.get(); }
  const std::string& LastLoadedScene() const { return lastLoadedScene; }
  void SetLastLoadedScene(std::string value) { lastLoadedScene = std::move(value); }
  engine::GameObject* LastLoadedScenePrefab() const { return lastLoadedScenePrefab.get(); }
  void SetLastLoadedScenePrefab(engine::GameObject* value) { lastLoadedScenePrefab = value; }
  Veltrane::Utility::RemoteConfigManager* RemoteConfigManager() const {
    return remoteConfigManager.get();
  }
  ::EditorGameSettings* EditorGameSettings() const { return editorGameSettings.get(); }
  Veltrane::Managers::PoolingManager* PoolingManager() const { return poolingManager.get(); }
  Veltrane::Managers::AudioManager* AudioManager() const { return audioManager.get(); }

  // Registry fields, in declared order; editor-set unless said otherwise.
  engine::AssetRef<::EditorGameSettings> editorGameSettings;
  engine::Ref<Veltrane::Managers::GameManager> gameManager;
  engine::Ref<InputManager> inputManager;
  engine::AssetRef<Veltrane::Managers::CurrencyManager> currencyManager;
  engine::AssetRef<::AssetManager> assetManager;
  engine::AssetRef<::ShopManager> shopManager;
  engine::Ref<SDKManager> sdkManager;
  engine::AssetRef<Veltrane::Managers::SettingsManager> settingsManager;
  engine::Ref<Veltrane::Managers::PoolingManager> poolingManager;
  engine::Ref<Veltrane::Managers::AudioManager> audioManager;
  engine::Ref<Veltrane::Managers::CurrencyDropManager> currencyDropManager;
  engine::Ref<Veltrane::Managers::MenuManager> menuManager;  // replaced by the boot's search
  std::unique_ptr<Events::EventManager> eventManager;        // created by the boot
  UtilityManager* utilityManager = nullptr;                  // stays unset
  std::unique_ptr<Veltrane::Utility::RemoteConfigManager> remoteConfigManager;
  std::string lastLoadedScene;
  engine::Ref<engine::GameObject> lastLoadedScenePrefab;
  engine::Ref<engine::DynamicJoystick> joystick;  // nothing reads it

 private:
  void OnOrbelinReady();
  void Boot(bool loadLevels);
  engine::Routine UnloadRoutine(std::string sceneName);

  bool booted_ = false;
};

}  // namespace Veltrane::Managers
