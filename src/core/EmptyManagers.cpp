/*
 * Registers two of the header's empty types; UtilityManager and RemoteConfigManager are plain
 * classes and get no entry here.
 */
#include "core/EmptyManagers.h"

ENGINE_REGISTER(ShopManager);
ENGINE_REGISTER(MobileInputManager);
