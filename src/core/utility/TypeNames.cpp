/*
 * Turns a C++ type into its dotted name: the type registry's own entry wins, and the demangled
 * compiler name is the fallback.
 */
#include "core/utility/TypeNames.h"

#include "platform/data/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>

namespace Veltrane::Utility {

std::string FullTypeName(const std::type_info& type) {
  if (const auto* registered = engine::TypeRegistry::Get().FindComponent(std::type_index(type)))
    return registered->fullName;
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, so the pointer releases it with free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return engine::detail::DottedName(status == 0 && demangled ? demangled.get() : type.name());
}

}  // namespace Veltrane::Utility
