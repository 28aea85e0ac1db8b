// Reads an editor reference that the car-escape behaviours cannot work without: an unset one is a
// set-up fault, reported with the behaviour's object and field instead of dereferencing null.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

#include <stdexcept>
#include <string>

namespace cars_detail {

template <class T>
T& Required(const engine::Ref<T>& ref, const engine::Component& owner, const char* what) {
  if (T* target = ref.get()) return *target;
  throw std::logic_error("'" + owner.name() + "': " + what + " is not set");
}

}  // namespace cars_detail
