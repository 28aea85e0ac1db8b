// The keys of the object pools; each value's name is also the name of the asset entry that a
// pool grows from.
#pragma once

#include "platform/data/Fields.h"

#include <string>

enum class PoolID {
  Currency,
  CurrencyDropElement,
  CurrencyText,
  Black,
  Blue,
  Green,
  Red,
  White,
  Yellow
};
ENGINE_ENUM(PoolID, Currency, CurrencyDropElement, CurrencyText, Black, Blue, Green, Red, White,
            Yellow)

// The value's name ("Currency", "Blue", ...); the number for a value outside the list.
std::string PoolIDName(PoolID id);
