/*
 * Keeps the descriptions of component and data-asset classes and finds them by short name or by
 * C++ type. Registrations arrive through Add while the program starts, and the Find methods return
 * null for a class that is not there. The helpers in `detail` turn the text of a registration or
 * an enum list into the names the tables use.
 */
#include "platform/data/TypeRegistry.h"

#include "platform/log/Log.h"

#include <unordered_map>

namespace engine {

struct TypeRegistry::Impl {
  std::unordered_map<std::string, ComponentType*> componentsByName;
  std::unordered_map<std::type_index, ComponentType*> componentsByType;
  std::unordered_map<std::string, DataAssetType*> assetsByName;
  std::unordered_map<std::type_index, DataAssetType*> assetsByType;
  // These vectors own the descriptions and the maps above only point to them. Each sits behind a
  // unique_ptr, so its address holds when a vector grows.
  std::vector<std::unique_ptr<ComponentType>> components;
  std::vector<std::unique_ptr<DataAssetType>> assets;
};

TypeRegistry::TypeRegistry() : impl_(new Impl) {}
TypeRegistry::~TypeRegistry() {
  delete impl_;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

// emplace leaves an existing entry alone, which is how the first type keeps the name. The maps
// take the raw pointer before the move empties `type`.
void TypeRegistry::Add(std::unique_ptr<ComponentType> type) {
  if (impl_->componentsByName.count(type->name))
    log::Warn("component type '" + type->name + "' is registered twice; the first one stays");
  impl_->componentsByName.emplace(type->name, type.get());
  impl_->componentsByType.emplace(type->type, type.get());
  impl_->components.push_back(std::move(type));
}

void TypeRegistry::Add(std::unique_ptr<DataAssetType> type) {
  if (impl_->assetsByName.count(type->name))
    log::Warn("data asset type '" + type->name + "' is registered twice; the first one stays");
  impl_->assetsByName.emplace(type->name, type.get());
  impl_->assetsByType.emplace(type->type, type.get());
  impl_->assets.push_back(std::move(type));
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
  auto it = impl_->componentsByName.find(std::string(name));
  return it == impl_->componentsByName.end() ? nullptr : it->second;
}
const ComponentType* TypeRegistry::FindComponent(std::type_index type) const {
  auto it = impl_->componentsByType.find(type);
  return it == impl_->componentsByType.end() ? nullptr : it->second;
}
const DataAssetType* TypeRegistry::FindDataAsset(std::string_view name) const {
  auto it = impl_->assetsByName.find(std::string(name));
  return it == impl_->assetsByName.end() ? nullptr : it->second;
}
const DataAssetType* TypeRegistry::FindDataAsset(std::type_index type) const {
  auto it = impl_->assetsByType.find(type);
  return it == impl_->assetsByType.end() ? nullptr : it->second;
}

namespace detail {

// In "a::b::C" the last "::" is at 4, so the name starts at 6. A name without "::" is returned
// whole.
std::string PlainName(std::string_view q) {
  const size_t at = q.rfind("::");
  return std::string(at == std::string_view::npos ? q : q.substr(at + 2));
}

// Spaces are dropped, and a leading "::" leaves no dot: "::a::B" first becomes ".a.B", then "a.B".
std::string DottedName(std::string_view q) {
  std::string out;
  for (size_t i = 0; i < q.size(); ++i) {
    if (q[i] == ':' && i + 1 < q.size() && q[i + 1] == ':') {
      out += '.';
      ++i;
    } else if (q[i] != ' ') {
      out += q[i];
    }
  }
  if (!out.empty() && out[0] == '.') out.erase(0, 1);
  return out;
}

// Pairs comma-separated names with values by position: "Red, Green" with {0, 5} gives Red = 0 and
// Green = 5. It stops when either side runs out, so the extra names or values are ignored.
EnumTable MakeEnumTable(const char* typeName, const char* names, std::vector<int64_t> values) {
  EnumTable t;
  t.typeName = typeName;
  std::string_view rest(names);
  size_t i = 0;
  while (!rest.empty() && i < values.size()) {
    const size_t comma = rest.find(',');
    std::string_view part = rest.substr(0, comma);
    while (!part.empty() && (part.front() == ' ' || part.front() == '\n')) part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\n')) part.remove_suffix(1);
    t.entries.emplace_back(std::string(part), values[i++]);
    // The last name has no comma after it. Without this break, npos + 1 would wrap to 0, nothing
    // would be removed, and the same name would be paired with the remaining values.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return t;
}

}  // namespace detail
}  // namespace engine
