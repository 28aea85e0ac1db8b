#include "core/standins/InputManager.h"
#include "core/standins/SettingsManager.h"
#include "platform/data/TypeRegistry.h"

ENGINE_COMPONENT(Veltrane::Managers::InputManager);
ENGINE_DATA_ASSET(Veltrane::Managers::SettingsManager);
