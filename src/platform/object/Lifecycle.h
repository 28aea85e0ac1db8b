// Lifecycle: the engine's rules for activation, enabling and destruction of objects and components.
#pragma once

#include <vector>

namespace engine {

class Component;
class GameObject;

class Lifecycle {
 public:
  // Recomputes active-in-hierarchy below `object` and calls awake/enable/disable as it changes.
  static void RefreshActive(GameObject& object);
  // Awakes the component if needed and enables it if it should be live.
  static void Activate(Component& component);
  static void Deactivate(Component& component);
  // Runs disable and destroy hooks for the subtree, marks it dead and detaches it from the
  // hierarchy; the memory goes to the engine's graveyard.
  static void DestroyObject(GameObject& object);
  static void DestroyComponent(Component& component);
  // Hooks for the subtree after a re-parent.
  static void NotifyParentChanged(GameObject& object);
  static void NotifyQuit(GameObject& object);

 private:
  static void SetFlags(GameObject& go, bool parentActive, std::vector<GameObject*>& changed);
};

}  // namespace engine
