#include "services/ScriptableVariable.h"

ENGINE_REGISTER(BoolVariable);
ENGINE_REGISTER(FloatVariable);
ENGINE_REGISTER(IntVariable);
