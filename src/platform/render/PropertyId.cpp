/*
 * Interns names in one process-wide table that both functions share. PropertyToId looks a name up
 * and appends it if new; PropertyName indexes back into the same table, where nothing is ever
 * removed.
 */
#include "platform/render/PropertyId.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {

struct InternTable {
  std::unordered_map<std::string, PropertyId> ids;
  std::deque<std::string> names;  // deque: references stay valid as it grows
};

InternTable& Table() {
  static InternTable table;
  return table;
}

}  // namespace

PropertyId PropertyToId(std::string_view name) {
  InternTable& t = Table();
  auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) return it->second;
  // The current name count becomes the next id, so ids run 0, 1, 2 in order of first use and
  // double as indexes into names.
  const auto id = static_cast<PropertyId>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(t.names.back(), id);
  return id;
}

const std::string& PropertyName(PropertyId id) {
  static const std::string empty;
  InternTable& t = Table();
  if (id < 0 || static_cast<size_t>(id) >= t.names.size()) return empty;
  return t.names[static_cast<size_t>(id)];
}

}  // namespace engine
