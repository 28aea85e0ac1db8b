// Component: a part attached to a game object; the engine tells every component when it is
// awoken, enabled, disabled and destroyed, so facilities (colliders, renderers) can follow it.
#pragma once

#include "platform/object/Object.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // The registered type name ("MainManager"), or the demangled C++ name for unregistered types.
  const std::string& TypeName() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Whether the engine treats this component as switched on (behaviours: enabled flag).
  virtual bool IsEnabledSelf() const { return true; }

 protected:
  // Engine-level lifecycle, called for every component. Behaviour maps them to the game's hooks.
  virtual void EngineAwake() {}
  virtual void EngineEnable() {}
  virtual void EngineDisable() {}
  virtual void EngineDestroy() {}
  virtual void EngineParentChanged() {}
  virtual void EngineQuit() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Lifecycle;
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool live_ = false;  // awake, enabled and active in hierarchy: the engine-level "on" state
};

}  // namespace engine
