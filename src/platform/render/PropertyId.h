// PropertyId: shader property and keyword names interned to small integers, so that a renderer
// reading material values every frame compares integers instead of hashing strings.
#pragma once

#include <string>
#include <string_view>

namespace engine {

using PropertyId = int;

// The id of a name; the same name always gives the same id for the whole run.
PropertyId PropertyToId(std::string_view name);
// The name of an id made by PropertyToId ("" for an unknown id).
const std::string& PropertyName(PropertyId id);

}  // namespace engine
