// Ref<T>: the weak handle the game holds to a scene object or component; unset once it is
// destroyed.
#pragma once

#include "platform/object/Object.h"

#include <type_traits>

namespace engine {

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(Object* o) {
    if (o && o->IsAlive()) anchor_ = o->Anchor();
  }
  Object* GetObject() const { return anchor_ ? anchor_->object : nullptr; }
  void Reset() { anchor_.reset(); }
  void Assign(Object* o) {
    if (o && o->IsAlive())
      anchor_ = o->Anchor();
    else
      anchor_.reset();
  }

 private:
  std::shared_ptr<detail::Anchor> anchor_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* o) : RefBase(ToObject(o)) {}  // NOLINT: implicit like a pointer
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : RefBase(ToObject(other.get())) {}

  T* get() const {
    Object* o = GetObject();
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }  // NOLINT: reads like the pointer it stands for

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  static Object* ToObject(T* o) { return o ? static_cast<Object*>(o) : nullptr; }
};

}  // namespace engine
