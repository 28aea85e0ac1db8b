// GameObject: a named node of a scene with a transform, components, a tag, a layer and an active
// flag.
#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Component.h"
#include "platform/object/Hooks.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
struct ComponentType;

inline constexpr int kLayerCount = 32;
inline constexpr const char* kUntagged = "Untagged";

// Ownership runs down the tree: a scene owns its root objects, and an object owns its children and
// components. Pointers handed out by Create and the getters own nothing, so use a Ref to hold one
// across frames.
class GameObject final : public Object {
 public:
  // Creates an empty, active object at the root of the active scene (or of `scene`).
  static GameObject* Create(std::string name = "GameObject");
  static GameObject* Create(std::string name, Scene& scene);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // Layers are 0..31; anything else throws std::out_of_range.
  void SetLayer(int layer);

  // The object's own switch. It stays true under an inactive parent, while activeInHierarchy is
  // then false.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  // The id this object had in the file it was loaded from ("" when made in code).
  const std::string& sourceId() const { return sourceId_; }

  // Runs Awake and OnEnable before returning if the object is active, so set-up done on the result
  // comes after those hooks. Returns null if a hook destroyed the component.
  template <class T>
  T* AddComponent();
  Component* AddComponent(const ComponentType& type);

  template <class T>
  T* GetComponent() const;
  // Appends to `out` without clearing it, so results from several objects can be gathered in one
  // list.
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // Depth-first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Starts at this object itself and then goes up to the root, whether or not the objects are
  // active.
  template <class T>
  T* GetComponentInParent() const;

  // The list itself: hooks that add or remove components change it, so copy the pointers before
  // running any.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  // Calls `visit` on this object and every descendant, depth-first, parents before children.
  template <class F>
  void VisitHierarchy(F&& visit, bool includeInactive = true) const;

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class Engine;
  friend class Lifecycle;
  friend class ObjectFactory;
  GameObject(std::string name, Scene* scene);
  Component* Attach(std::unique_ptr<Component> component, uint32_t hookMask);

  std::string name_;
  std::string tag_ = kUntagged;
  std::string sourceId_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true once placed and activated
  bool constructing_ = false;       // being filled by a loader: no hooks yet
  Scene* scene_ = nullptr;
  // Points at the first entry of components_, which owns it.
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

// ---- templates ----

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  static_assert(!std::is_same_v<T, Transform>, "every object already has a Transform");
  auto owned = std::make_unique<T>();
  T* raw = owned.get();
  // The mask comes from the static type T, so T must be the concrete class: its overrides decide
  // which phase lists it joins.
  Attach(std::move(owned), HookMaskOf<T>());
  return raw->IsAlive() ? raw : nullptr;
}

template <class T>
T* GameObject::GetComponent() const {
  // The transform is known, so the scan and casts are skipped.
  if constexpr (std::is_same_v<T, Transform>) {
    return transform_;
  } else {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (c->IsAlive())
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class F>
void GameObject::VisitHierarchy(F&& visit, bool includeInactive) const {
  // Descendants of an inactive object are inactive too, so the whole branch can be skipped.
  if (!includeInactive && !activeInHierarchy_) return;
  visit(const_cast<GameObject&>(*this));
  // Indexing and reading size() on each pass lets `visit` append children, which would invalidate
  // iterators.
  for (size_t i = 0; i < children_.size(); ++i) {
    const GameObject* child = children_[i].get();
    if (child->IsAlive()) child->VisitHierarchy(visit, includeInactive);
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_)
    if (child->IsAlive())
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitHierarchy([&](GameObject& go) { go.GetComponents<T>(out); }, includeInactive);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // For a component on the grandparent, this checks the object, its parent and then the
  // grandparent; a root's null parent ends the walk.
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  return nullptr;
}

// Defined here because Component.h only forward-declares GameObject; code that uses these
// templates must include this header.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
