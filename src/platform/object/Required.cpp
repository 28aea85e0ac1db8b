/*
 * Builds the messages of failed set-up checks and throws them as SetupError. The header's
 * templates test references themselves and come here only on failure; RequiredAll reads flags its
 * SetupField entries have already computed.
 */
#include "platform/object/Required.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/Component.h"

#include <typeindex>

namespace engine {

std::string SetupOwner::Describe() const {
  // The constructors set exactly one of the two pointers, so asset_ is valid whenever component_
  // is null.
  if (component_) return component_->TypeName() + " on '" + component_->name() + "'";
  const DataAssetType* type = TypeRegistry::Get().FindDataAsset(std::type_index(typeid(*asset_)));
  return (type ? type->name : std::string("data asset")) + " in '" + asset_->path() + "'";
}

SetupError::SetupError(SetupOwner owner, std::string_view field, std::string_view problem)
    : std::logic_error(owner.Describe() + ": " + std::string(field) + " " + std::string(problem)) {}

namespace detail {

void ThrowUnsetEntry(SetupOwner owner, const char* field, size_t index, size_t size) {
  const std::string entry = std::string(field) + "[" + std::to_string(index) + "]";
  // An index inside the list means an empty entry; one beyond it also reports the length, as in
  // "levelPrefabs[4] is not set (the list holds 3)".
  if (index < size) throw SetupError(owner, entry);
  throw SetupError(owner, entry, "is not set (the list holds " + std::to_string(size) + ")");
}

}  // namespace detail

void RequiredAll(SetupOwner owner, std::initializer_list<SetupField> fields) {
  std::string unset;
  int count = 0;
  for (const SetupField& f : fields) {
    if (f.set) continue;
    if (count++ > 0) unset += ", ";
    unset += f.name;
  }
  if (count > 0) throw SetupError(owner, unset, count == 1 ? "is not set" : "are not set");
}

}  // namespace engine
