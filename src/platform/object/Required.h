// Set-up checks: the editor fields a component or data asset cannot work without. An unset one is
// a fault in the scene, template or asset, reported as a SetupError that names the component, the
// object (or the asset's file) and the field, instead of following a null reference:
//   VehicleController on 'Car 1': FrontBumper is not set
//   CameraSystem on 'Cameras': Vcams[2] is not set
//   LevelManager in 'data/LevelManager.asset': levelPrefabs[4] is not set
#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Component;
class DataAsset;

// Whose field a check reads: a component on its object, or a data asset in its file.
class SetupOwner {
 public:
  SetupOwner(const Component& component) : component_(&component) {}  // NOLINT: implicit
  SetupOwner(const DataAsset& asset) : asset_(&asset) {}              // NOLINT: implicit
  // "VehicleController on 'Car 1'", "LevelManager in 'data/LevelManager.asset'".
  std::string Describe() const;

 private:
  const Component* component_ = nullptr;
  const DataAsset* asset_ = nullptr;
};

// A set-up fault: "<owner>: <field> <problem>".
class SetupError : public std::logic_error {
 public:
  SetupError(SetupOwner owner, std::string_view field, std::string_view problem = "is not set");
};

namespace detail {
template <class R>
auto* SetupTarget(const R& ref) {
  if constexpr (std::is_pointer_v<R>)
    return ref;
  else
    return ref.get();  // Ref<T>, AssetRef<T>
}
[[noreturn]] void ThrowUnsetEntry(SetupOwner owner, const char* field, size_t index, size_t size);
}  // namespace detail

// The target of `ref` (a Ref, an AssetRef or a pointer); throws SetupError when it is unset.
template <class R>
auto& Required(const R& ref, SetupOwner owner, const char* field) {
  if (auto* target = detail::SetupTarget(ref)) return *target;
  throw SetupError(owner, field);
}

// The target of `list[index]`; throws SetupError when the entry is unset or beyond the list.
template <class List>
auto& RequiredAt(const List& list, size_t index, SetupOwner owner, const char* field) {
  if (index < list.size())
    if (auto* target = detail::SetupTarget(list[index])) return *target;
  detail::ThrowUnsetEntry(owner, field, index, list.size());
}

// One field for RequiredAll: whether it is set, and its name.
struct SetupField {
  template <class R>
  SetupField(const R& ref, const char* name)
      : set(detail::SetupTarget(ref) != nullptr), name(name) {}
  bool set;
  const char* name;
};

// Checks several fields at once, so that one SetupError names every unset one
// ("MenuManager on 'Menu': gamePanel, failPanel are not set").
void RequiredAll(SetupOwner owner, std::initializer_list<SetupField> fields);

}  // namespace engine
