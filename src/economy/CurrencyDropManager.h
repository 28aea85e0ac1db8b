// Currency fly and drop effects (a scene behaviour without fields); the boot does not initialise
// it.
#pragma once

#include "platform/object/Behaviour.h"

namespace Veltrane::Managers {

class CurrencyDropManager : public engine::Behaviour {};

}  // namespace Veltrane::Managers
