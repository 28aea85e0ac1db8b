/*
 * Builds game objects, hands their ownership to a scene and attaches components to them.
 * Activation hooks are left to Lifecycle, which runs once the flags and owner pointers are in
 * place.
 */
#include "platform/object/GameObject.h"

#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Lifecycle.h"
#include "platform/scene/Scene.h"

#include <stdexcept>

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  // The transform bypasses Attach, so it is marked awake by hand and Activate will not awake it.
  t->awoken_ = true;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, then components (the transform last), so nothing outlives what it points at.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name) {
  Scene* scene = Engine::Current().scenes().GetActiveScene();
  if (!scene) scene = &Engine::Current().scenes().CreateScene("Untitled");
  return Create(std::move(name), *scene);
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene));
  GameObject* go = owned.get();
  scene.roots_.push_back(std::move(owned));
  // Flags are set directly: a new object holds just its transform, so no game hook is due.
  go->activeInHierarchy_ = true;
  go->transform_->live_ = true;
  return go;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount)
    throw std::out_of_range("layer " + std::to_string(layer) + " of object '" + name_ +
                            "' is outside 0..31");
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || !IsAlive()) return;
  activeSelf_ = active;
  Lifecycle::RefreshActive(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, uint32_t hookMask) {
  Component* c = component.get();
  // The owner and hook mask must be set before Activate, whose hooks use both.
  c->gameObject_ = this;
  if (auto* b = dynamic_cast<Behaviour*>(c)) b->hooks_ = hookMask;
  components_.push_back(std::move(component));
  // While a loader fills the object, or while it is inactive, awakening waits for a later refresh.
  if (!constructing_ && activeInHierarchy_) Lifecycle::Activate(*c);
  return c;
}

Component* GameObject::AddComponent(const ComponentType& type) {
  Component* c = Attach(type.create(), type.hookMask);
  // Awake or OnEnable may destroy the new component; callers then get null.
  return c->IsAlive() ? c : nullptr;
}

}  // namespace engine
