/*
 * Registers Probe and Settings, the behaviour and the data asset declared in the header, with the
 * engine.
 */
#include "TestTypes.h"

namespace datatest {
ENGINE_REGISTER(Probe);
ENGINE_REGISTER(Settings);
}  // namespace datatest
