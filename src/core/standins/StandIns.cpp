/*
 * Names the input manager to ENGINE_COMPONENT, with no logic of its own.
 */
#include "core/standins/InputManager.h"
#include "platform/data/TypeRegistry.h"

ENGINE_COMPONENT(Veltrane::Managers::InputManager);
