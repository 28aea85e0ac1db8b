// Keeps a handed-out pooled object out of its queue while an effect on it runs, even when it is
// deactivated meanwhile (its HUD display hidden, the level-end reset): the effect then ends on its
// own time, and the object is handed back once, when it ends.
#pragma once

namespace engine {
class GameObject;
}

namespace Veltrane::Managers {

class PoolHold {
 public:
  // Stops the object from going back to its queue when deactivated. Objects without a pool
  // element are not held.
  void Begin(engine::GameObject& object);
  // Deactivates the object, which returns it to its queue as its pool entry says; an object that
  // was deactivated during the hold is handed back here instead.
  void End(engine::GameObject& object);
  bool held() const { return held_; }

 private:
  bool held_ = false;
  bool goBackOnDisable_ = false;  // the element's own flag, restored by End
};

}  // namespace Veltrane::Managers
