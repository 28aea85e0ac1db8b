/*
 * Converts the level order to JSON text and back. Reading gives either the complete list or
 * nothing, with a reason on request. It checks only that the entries are 32-bit integers; whether
 * they fit the catalogue is left to the caller.
 */
#include "levels/LevelList.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Veltrane::Managers::Scene {

std::string LevelList::ToJson() const {
  nlohmann::json doc = nlohmann::json::object();
  doc["levels"] = levels;
  return doc.dump();
}

std::optional<LevelList> LevelList::FromJson(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<LevelList> {
    if (error) *error = why;
    return std::nullopt;
  };
  // The last argument turns exceptions off, so bad text comes back as a discarded value to test
  // for.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("expected an object {\"levels\": [...]}");
  auto it = doc.find("levels");
  if (it == doc.end() || !it->is_array()) return fail("\"levels\" is missing or not an array");
  LevelList list;
  list.levels.reserve(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& v = (*it)[i];
    if (!v.is_number_integer()) return fail("levels[" + std::to_string(i) + "] is not an integer");
    // Read as 64 bits first: 3000000000 is then seen to be out of range, where a direct cast to 32
    // bits would turn it into a negative entry.
    const int64_t n = v.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
      return fail("levels[" + std::to_string(i) + "] is out of range");
    list.levels.push_back(static_cast<int32_t>(n));
  }
  return list;
}

}  // namespace Veltrane::Managers::Scene
