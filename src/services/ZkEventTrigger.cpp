#include "services/ZkEventTrigger.h"

#include "platform/data/TypeRegistry.h"

ENGINE_COMPONENT(Veltrane::Utility::ZkEventTrigger);
