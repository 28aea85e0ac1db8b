#include "economy/CurrencyDropManager.h"

#include "platform/data/TypeRegistry.h"

ENGINE_COMPONENT(Veltrane::Managers::CurrencyDropManager);
