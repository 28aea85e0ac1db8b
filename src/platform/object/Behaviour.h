// Behaviour: a component with game code. Override only the hooks you need; the engine keeps
// per-phase lists, so a frame calls only behaviours that override Update, LateUpdate or
// FixedUpdate.
#pragma once

#include "platform/object/Component.h"
#include "platform/routine/Routine.h"

#include <functional>
#include <string_view>

namespace engine {

class Collider;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool IsEnabledSelf() const override { return enabled_; }

  // Game hooks, called by the engine.
  virtual void Awake() {}        // once, when created on an active object or first activated
  virtual void OnEnable() {}     // each time it becomes enabled and active
  virtual void Start() {}        // once, before its first Update
  virtual void FixedUpdate() {}  // every fixed step
  virtual void Update() {}       // every frame
  virtual void LateUpdate() {}   // every frame, after all updates, routines and tweens
  virtual void OnDisable() {}    // each time it stops being enabled and active
  virtual void OnDestroy() {}    // once, when destroyed (if it was awoken)
  virtual void OnApplicationQuit() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}  // a trigger contact began (fixed step)
  virtual void OnPointerPress() {}  // the primary pointer was pressed on this object's collider

  // Routines run on this behaviour and stop when it is disabled or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Named delayed calls in game time. Cancelled by name, or all at once; they end with the
  // behaviour's destruction.
  void Invoke(std::string_view name, float seconds, std::function<void()> action);
  void InvokeRepeating(std::string_view name, float seconds, float interval,
                       std::function<void()> action);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  uint32_t hookMask() const { return hooks_; }

 protected:
  void EngineAwake() override;
  void EngineEnable() override;
  void EngineDisable() override;
  void EngineDestroy() override;
  void EngineParentChanged() override;
  void EngineQuit() override;

 private:
  friend class GameObject;
  friend class Engine;
  friend class PhaseLists;
  friend class ObjectFactory;
  uint32_t hooks_ = 0;
  bool enabled_ = true;
  bool started_ = false;
  int slots_[4] = {-1, -1, -1, -1};  // start queue, fixed update, update, late update
  uint32_t routineCount_ = 0;        // routines and delayed calls owned, to skip scans when none
  friend class Scheduler;
};

}  // namespace engine
