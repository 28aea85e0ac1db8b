#include "core/standins/GamePanel.h"
#include "core/standins/InputManager.h"
#include "core/standins/MenuManager.h"
#include "core/standins/SettingsManager.h"
#include "platform/data/TypeRegistry.h"

ENGINE_COMPONENT(Veltrane::Managers::MenuManager);
ENGINE_COMPONENT(Veltrane::Managers::Menu::GamePanel);
ENGINE_COMPONENT(Veltrane::Managers::InputManager);
ENGINE_DATA_ASSET(Veltrane::Managers::SettingsManager);
