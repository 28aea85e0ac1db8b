/*
 * Registers the behaviour whose Raise invokes its data-bound event.
 */
#include "services/ZkEventTrigger.h"

#include "platform/data/TypeRegistry.h"

ENGINE_REGISTER(Veltrane::Utility::ZkEventTrigger);
