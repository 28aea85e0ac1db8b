// Instantiate: copies of templates (.prefab assets) and of live objects. References inside the copy
// point into the copy; references to objects outside it stay as they were.
#pragma once

#include "platform/data/Prefab.h"
#include "platform/math/Math.h"
#include "platform/object/GameObject.h"

namespace engine {

// A template copy at its own pose, under `parent` (keeping its local pose) or at the active
// scene's root. Throws LoadError on bad template data; nothing is left behind then.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// A template copy placed at a world position and rotation.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// A copy of a live object and its subtree (registered component types only).
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

// A copy of a component's object; returns the copy's matching component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
  const GameObject& source = component.gameObject();
  size_t index = 0;
  for (const auto& c : source.components()) {
    if (c.get() == &component) break;
    if (dynamic_cast<const T*>(c.get())) ++index;
  }
  GameObject* copy = Instantiate(source, parent);
  std::vector<T*> matches;
  copy->GetComponents<T>(matches);
  return index < matches.size() ? matches[index] : nullptr;
}

}  // namespace engine
