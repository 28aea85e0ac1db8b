// Base of per-level gameplay objects: Instance() finds the first loaded T, or returns null.
#pragma once

#include "platform/app/Engine.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

#include <mutex>

template <class T>
class Singleton : public engine::Behaviour {
 public:
  static T* Instance() {
    std::lock_guard<std::mutex> hold(_lock);
    if (!_instance) _instance = engine::FindObjectOfType<T>();
    return _instance.get();
  }

 private:
  static inline std::mutex _lock;
  static inline engine::Ref<T> _instance;
};
