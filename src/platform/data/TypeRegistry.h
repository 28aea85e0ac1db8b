// The type registry: component and data-asset classes by the name level data uses. Each class
// registers itself once, in its own .cpp file, with the one form for both kinds:
//
//   ENGINE_REGISTER(Spawner);        // a component: "type": "Spawner" in level data
//   ENGINE_REGISTER(LevelManager);   // a data asset: "type": "LevelManager" in a .asset file
#pragma once

#include "platform/data/Asset.h"
#include "platform/data/FieldTable.h"
#include "platform/data/Fields.h"
#include "platform/data/StaticRegistration.h"
#include "platform/object/Component.h"
#include "platform/object/Hooks.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

// A data asset: a record of editor values in a .asset file, loaded once and shared.
class DataAsset : public Asset {
 public:
  template <class F>
  static void Describe(F&) {}
  // Called once after the loader has filled the fields: check them and build derived state.
  // What it throws becomes a LoadError naming the file.
  virtual void OnLoaded() {}
};

struct ComponentType {
  std::string name;      // as in level data ("MainManager")
  std::string fullName;  // with namespaces, dot-separated ("Veltrane.Managers.MainManager")
  std::type_index type;
  std::unique_ptr<Component> (*create)();
  void* (*self)(Component*);  // the component as its own class, for field access
  uint32_t hookMask;
  FieldTable fields;
};

struct DataAssetType {
  std::string name;
  std::string fullName;
  std::type_index type;
  std::shared_ptr<DataAsset> (*create)();
  void* (*self)(DataAsset*);
  FieldTable fields;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  const ComponentType* FindComponent(std::string_view name) const;
  const ComponentType* FindComponent(std::type_index type) const;
  const DataAssetType* FindDataAsset(std::string_view name) const;
  const DataAssetType* FindDataAsset(std::type_index type) const;
  void Add(std::unique_ptr<ComponentType> type);
  void Add(std::unique_ptr<DataAssetType> type);

 private:
  struct Impl;
  TypeRegistry();
  ~TypeRegistry();
  Impl* impl_;
};

namespace detail {
std::string PlainName(std::string_view qualified);   // "a::b::C" -> "C"
std::string DottedName(std::string_view qualified);  // "a::b::C" -> "a.b.C"

template <class T>
bool RegisterComponent(std::string_view qualified) {
  auto t = std::make_unique<ComponentType>(
      ComponentType{PlainName(qualified),
                    DottedName(qualified),
                    std::type_index(typeid(T)),
                    []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
                    [](Component* c) -> void* { return static_cast<T*>(c); },
                    HookMaskOf<T>(),
                    {}});
  Fields<T> f(t->fields);
  if constexpr (requires { T::Describe(f); }) T::Describe(f);
  TypeRegistry::Get().Add(std::move(t));
  return true;
}

template <class T>
bool RegisterDataAsset(std::string_view qualified) {
  auto t = std::make_unique<DataAssetType>(
      DataAssetType{PlainName(qualified),
                    DottedName(qualified),
                    std::type_index(typeid(T)),
                    []() -> std::shared_ptr<DataAsset> { return std::make_shared<T>(); },
                    [](DataAsset* a) -> void* { return static_cast<T*>(a); },
                    {}});
  Fields<T> f(t->fields);
  T::Describe(f);
  TypeRegistry::Get().Add(std::move(t));
  return true;
}

// Registers T as a component or as a data asset, whichever it derives from. `qualified` is the
// class as written at the registration ("Veltrane::Managers::InputManager"): its last part is the
// name level data uses, the whole the dotted full name.
template <class T>
bool RegisterType(std::string_view qualified) {
  if constexpr (std::is_base_of_v<Component, T>) {
    return RegisterComponent<T>(qualified);
  } else {
    static_assert(std::is_base_of_v<DataAsset, T>, "only components and data assets register");
    return RegisterDataAsset<T>(qualified);
  }
}
}  // namespace detail

}  // namespace engine

// Registers a component or data-asset class under its class name; in the class's own .cpp file.
#define ENGINE_REGISTER(T) ENGINE_AT_STARTUP(::engine::detail::RegisterType<T>(#T))
