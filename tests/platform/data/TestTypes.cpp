#include "TestTypes.h"

namespace datatest {
ENGINE_COMPONENT(Probe);
ENGINE_DATA_ASSET(Settings);
}  // namespace datatest
