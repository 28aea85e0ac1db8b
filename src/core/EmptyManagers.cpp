#include "core/EmptyManagers.h"

#include "core/EditorGameSettings.h"

ENGINE_DATA_ASSET(ShopManager);
ENGINE_DATA_ASSET(EditorGameSettings);
ENGINE_COMPONENT(MobileInputManager);
