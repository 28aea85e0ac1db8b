/*
 * Hands the input manager's type to ENGINE_REGISTER; its methods are inline in the header.
 */
#include "core/standins/InputManager.h"

#include "platform/data/TypeRegistry.h"

ENGINE_REGISTER(Veltrane::Managers::InputManager);
