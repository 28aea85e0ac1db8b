#include "economy/CurrencyDropManager.h"

#include "platform/data/TypeRegistry.h"

ENGINE_REGISTER(Veltrane::Managers::CurrencyDropManager);
