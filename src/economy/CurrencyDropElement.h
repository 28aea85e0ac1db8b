// The look of a dropped currency piece: the value is the index of its visual in the piece.
#pragma once

#include "platform/data/Fields.h"

enum class CurrencyDropElement { Dollar, Diamond, Coin };
ENGINE_ENUM(CurrencyDropElement, Dollar, Diamond, Coin)
