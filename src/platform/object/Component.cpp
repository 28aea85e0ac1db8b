/*
 * Forwards a component's name, tag and transform queries to its game object, so they need
 * gameObject_ to be set, and finds a printable name for its dynamic type.
 */
#include "platform/object/Component.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

const std::string& DemangledName(const std::type_info& info) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, std::string> cache;
  std::lock_guard<std::mutex> lock(mutex);
  // Entries are not erased and map nodes stay put on a rehash, so the returned reference outlives
  // the lock.
  auto it = cache.find(info);
  if (it != cache.end()) return it->second;
  int status = 0;
  char* raw = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && raw) ? raw : info.name();
  // The demangler allocates with malloc; freeing null after a failure is harmless.
  std::free(raw);
  return cache.emplace(info, std::move(name)).first->second;
}

}  // namespace

Transform& Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::name() const {
  return gameObject_->name();
}
const std::string& Component::tag() const {
  return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->CompareTag(tag);
}

const std::string& Component::TypeName() const {
  // typeid on the polymorphic *this gives the most derived type, not Component.
  if (const ComponentType* t = TypeRegistry::Get().FindComponent(std::type_index(typeid(*this))))
    return t->name;
  return DemangledName(typeid(*this));
}

}  // namespace engine
