/*
 * Carries out activation and destruction in separate steps: flags change across the whole subtree
 * first, then hooks run over copied lists. Hooks may switch, add or destroy objects while a walk
 * is in progress, so liveness and state are checked again between calls. awoken_ and live_ on each
 * component record which hooks have run, which keeps awake to once and pairs disable with enable.
 * Hooks are called through the engine's Guard.
 */
#include "platform/object/Lifecycle.h"

#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <deque>

namespace engine {
namespace {

// A root has no parent to hold it back, so it counts as having an active one.
bool ParentActive(const GameObject& go) {
  const Transform* p = go.transform().parent();
  return p ? p->gameObject().activeInHierarchy() : true;
}

// Parents come before their children, and the flat list stays valid when a hook changes the
// hierarchy.
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (const auto& child : go.children())
    if (child->IsAlive()) CollectSubtree(*child, out);
}

// Copies raw pointers because a hook that adds or removes a component changes the vector being
// walked.
void SnapshotComponents(const GameObject& go, std::vector<Component*>& out) {
  out.clear();
  for (const auto& c : go.components()) out.push_back(c.get());
}

std::vector<Component*> ComponentsOf(const GameObject& go) {
  std::vector<Component*> out;
  out.reserve(go.components().size());
  SnapshotComponents(go, out);
  return out;
}

// Lists a refresh works from, kept between calls so that switching objects on and off allocates
// nothing once warm. Hooks run during a refresh may start another one, so each nesting depth has
// its own pair; a deque keeps outer pairs in place while a deeper one is added.
struct RefreshScratch {
  std::vector<GameObject*> changed;
  std::vector<Component*> components;
};

// Lends out the lists for the current nesting depth. An outer refresh uses pool_[0]; a hook that
// calls SetActive during it gets pool_[1], and the destructor steps back. Leases must end in
// reverse order, and the static state is unlocked, so refreshes must stay on one thread.
class ScratchLease {
 public:
  ScratchLease() {
    if (depth_ == pool_.size()) pool_.emplace_back();
    lists_ = &pool_[depth_++];
    lists_->changed.clear();
  }
  ~ScratchLease() { --depth_; }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;
  RefreshScratch& operator*() { return *lists_; }

 private:
  static inline std::deque<RefreshScratch> pool_;
  static inline size_t depth_ = 0;
  RefreshScratch* lists_;
};

}  // namespace

// Records the objects whose effective state flips, parents first. Switching off A with child B
// (own flag on) and child C (own flag off) records A and B; C was already inactive, so its branch
// is cut there.
void Lifecycle::SetFlags(GameObject& go, bool parentActive, std::vector<GameObject*>& changed) {
  const bool now = parentActive && go.activeSelf_ && !go.constructing_;
  if (now != go.activeInHierarchy_) {
    go.activeInHierarchy_ = now;
    changed.push_back(&go);
  } else if (!now) {
    return;  // stays inactive: so does everything below
  }
  for (const auto& child : go.children_)
    if (child->IsAlive()) SetFlags(*child, now, changed);
}

void Lifecycle::RefreshActive(GameObject& object) {
  if (!object.IsAlive()) return;
  ScratchLease lease;
  RefreshScratch& scratch = *lease;
  // All flags settle before the first hook, so hooks see a consistent hierarchy.
  SetFlags(object, ParentActive(object), scratch.changed);
  for (GameObject* go : scratch.changed) {
    if (!go->IsAlive()) continue;
    const bool on = go->activeInHierarchy();
    SnapshotComponents(*go, scratch.components);
    for (Component* c : scratch.components) {
      // An earlier hook may have destroyed this component or its object, or flipped the object
      // back; the nested refresh has then done its own calls.
      if (!c->IsAlive() || !go->IsAlive()) continue;
      if (on) {
        if (go->activeInHierarchy()) Activate(*c);
      } else if (!go->activeInHierarchy()) {
        Deactivate(*c);
      }
    }
  }
}

// Awakes a component even when it is itself disabled, provided its object is active; enabling also
// needs IsEnabledSelf.
void Lifecycle::Activate(Component& c) {
  GameObject& go = c.gameObject();
  if (!go.activeInHierarchy()) return;
  if (!c.awoken_) {
    // Set before the hook so that a nested activation from inside Awake does not awake it twice.
    c.awoken_ = true;
    Engine::Current().Guard(&c, "Awake", [&] { c.EngineAwake(); });
    if (!c.IsAlive() || !go.activeInHierarchy()) return;
  }
  // Read after Awake, so a behaviour that disables itself there gets no OnEnable, and one already
  // enabled by a nested call is not enabled again.
  if (!c.live_ && c.IsEnabledSelf()) {
    c.live_ = true;
    Engine::Current().Guard(&c, "OnEnable", [&] { c.EngineEnable(); });
  }
}

void Lifecycle::Deactivate(Component& c) {
  // Something that was not switched on gets no disable hook, which also makes repeated calls
  // harmless.
  if (!c.live_) return;
  c.live_ = false;
  Engine::Current().Guard(&c, "OnDisable", [&] { c.EngineDisable(); });
}

void Lifecycle::DestroyObject(GameObject& object) {
  if (!object.IsAlive()) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // Mark first so that nothing a hook does can reach the dying objects through a Ref.
  for (GameObject* go : subtree) {
    go->activeInHierarchy_ = false;
    go->destroyPending_ = true;
  }
  // The whole subtree is disabled before any destroy hook runs.
  for (GameObject* go : subtree)
    for (Component* c : ComponentsOf(*go)) Deactivate(*c);
  for (GameObject* go : subtree) {
    for (Component* c : ComponentsOf(*go)) {
      if (!c->IsAlive()) continue;
      // Components that were not awoken skip OnDestroy but are still marked dead.
      if (c->awoken_) Engine::Current().Guard(c, "OnDestroy", [&] { c->EngineDestroy(); });
      c->MarkDead();
    }
  }
  // Objects die after their components, so the owner is still alive during OnDestroy.
  for (GameObject* go : subtree) go->MarkDead();

  // Detach from the hierarchy and hand the memory to the graveyard.
  std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
  // Only the top object is unlinked; its descendants go with it, as their parents own them.
  if (Transform* p = object.transform().parent())
    owner = &p->gameObject().children_;
  else if (object.scene_)
    owner = &object.scene_->roots_;
  if (!owner) return;
  auto it =
      std::find_if(owner->begin(), owner->end(), [&](const auto& p) { return p.get() == &object; });
  if (it == owner->end()) return;
  // Moved out before the erase, which would otherwise delete the object while callers may still be
  // using it.
  std::unique_ptr<GameObject> held = std::move(*it);
  owner->erase(it);
  Engine::Current().Bury(std::move(held));
}

void Lifecycle::DestroyComponent(Component& c) {
  if (!c.IsAlive()) return;
  // An object cannot exist without its transform, so destroying that destroys the object.
  if (&c == &c.gameObject().transform()) {
    DestroyObject(c.gameObject());
    return;
  }
  Deactivate(c);
  if (c.awoken_) Engine::Current().Guard(&c, "OnDestroy", [&] { c.EngineDestroy(); });
  c.MarkDead();
  auto& list = c.gameObject().components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it == list.end()) return;
  std::unique_ptr<Component> held = std::move(*it);
  list.erase(it);
  Engine::Current().Bury(std::move(held));
}

void Lifecycle::NotifyParentChanged(GameObject& object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // Inactive components are told too, as long as they have been awoken.
  for (GameObject* go : subtree)
    for (Component* c : ComponentsOf(*go))
      if (c->IsAlive() && c->awoken_)
        Engine::Current().Guard(c, "OnTransformParentChanged", [&] { c->EngineParentChanged(); });
}

void Lifecycle::NotifyQuit(GameObject& object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* go : subtree)
    for (Component* c : ComponentsOf(*go))
      if (c->IsAlive() && c->awoken_)
        Engine::Current().Guard(c, "OnApplicationQuit", [&] { c->EngineQuit(); });
}

}  // namespace engine
