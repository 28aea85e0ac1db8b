// The ids of the typed preferences; a member's name is the store key it addresses.
#pragma once

#include "platform/data/Fields.h"

enum class PrefStringID { string1 = 0 };
ENGINE_ENUM(PrefStringID, string1)
enum class PrefFloatID { float1 = 0 };
ENGINE_ENUM(PrefFloatID, float1)
enum class PrefIntID { int1 = 0 };
ENGINE_ENUM(PrefIntID, int1)
