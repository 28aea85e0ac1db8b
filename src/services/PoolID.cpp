/*
 * Turns a pool key into its text by scanning the enum's name table.
 */
#include "services/PoolID.h"

std::string PoolIDName(PoolID id) {
  const auto value = static_cast<int64_t>(id);
  for (const auto& [name, v] : EnumTableFor(static_cast<PoolID*>(nullptr)).entries)
    if (v == value) return name;
  return std::to_string(value);
}
