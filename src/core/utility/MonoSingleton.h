// Base of the framework's long-lived scene objects: Instance() finds the first loaded T or, when
// there is none, creates an object carrying one.
#pragma once

#include "core/utility/TypeNames.h"
#include "platform/app/Engine.h"
#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

#include <mutex>

namespace Veltrane::Utility {

template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  static T* Instance() {
    std::lock_guard<std::mutex> hold(m_Lock);
    if (!m_Instance || m_ShuttingDown) {
      // A found object leaves the flag set: after a shutdown, accesses search until one is made.
      m_Instance = engine::FindObjectOfType<T>();
      if (!m_Instance) {
        engine::GameObject* go =
            engine::GameObject::Create(FullTypeName(typeid(T)) + " (Singleton)");
        m_Instance = go->AddComponent<T>();
        m_ShuttingDown = false;
      }
    }
    return m_Instance.get();
  }

  // Derived classes that override these call the base.
  void OnApplicationQuit() override { m_ShuttingDown = true; }
  void OnDestroy() override { m_ShuttingDown = true; }

  static bool IsShuttingDown() { return m_ShuttingDown; }

 private:
  static inline bool m_ShuttingDown = false;
  static inline std::mutex m_Lock;
  static inline engine::Ref<T> m_Instance;
};

// Declares no members; kept for the vibration facility's scene object.
class HapticController : public MonoSingleton<HapticController> {};

}  // namespace Veltrane::Utility
