/*
 * Turns the engine-level lifecycle calls into the game's hooks and keeps a behaviour's place in
 * the phase lists in step with its on/off state. Lifecycle decides when a component goes on or off
 * and calls back into the methods here, which join or leave the lists selected by hooks_. Routines
 * and delayed calls go to the scheduler with this behaviour as their owner.
 */
#include "platform/object/Behaviour.h"

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Lifecycle.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled || !IsAlive()) return;
  // Stored before the call because Activate reads it through IsEnabledSelf. On an inactive object
  // Activate returns early, and the flag counts at the next activation.
  enabled_ = enabled;
  if (enabled)
    Lifecycle::Activate(*this);
  else
    Lifecycle::Deactivate(*this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && IsAlive() && gameObject().activeInHierarchy();
}

void Behaviour::EngineAwake() {
  Awake();
}

void Behaviour::EngineEnable() {
  OnEnable();
  // OnEnable may have disabled or destroyed this behaviour; joining lists now would come after its
  // disable had already run.
  if (!IsAlive() || !isActiveAndEnabled()) return;
  PhaseLists& phases = Engine::Current().phases();
  // With Start and Update overridden the mask is 1 | 4 = 5, so the first enable queues Start and
  // joins no update list. With Update alone (4) it joins Update at once.
  if (!started_ && (hooks_ & hooks::kStart)) {
    phases.Add(Phase::Start, *this);
    return;
  }
  started_ = true;
  if (hooks_ & hooks::kFixedUpdate) phases.Add(Phase::FixedUpdate, *this);
  if (hooks_ & hooks::kUpdate) phases.Add(Phase::Update, *this);
  if (hooks_ & hooks::kLateUpdate) phases.Add(Phase::LateUpdate, *this);
}

void Behaviour::EngineDisable() {
  PhaseLists& phases = Engine::Current().phases();
  // A negative slot means not listed in that phase.
  for (int p = 0; p < kPhaseCount; ++p)
    if (slots_[p] >= 0) phases.Remove(static_cast<Phase>(p), *this);
  if (routineCount_) Engine::Current().scheduler().StopAll(*this);
  OnDisable();
}

void Behaviour::EngineDestroy() {
  if (routineCount_) Engine::Current().scheduler().Forget(*this);
  OnDestroy();
  // Delayed calls scheduled from OnDestroy die with the behaviour too.
  if (routineCount_) Engine::Current().scheduler().Forget(*this);
}

void Behaviour::EngineParentChanged() {
  OnTransformParentChanged();
}
void Behaviour::EngineQuit() {
  OnApplicationQuit();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  // Disabling a behaviour stops its routines, so one started while it is disabled or inactive
  // would run with nothing to stop it: it is refused, and the routine is dropped unstarted.
  if (!isActiveAndEnabled()) {
    log::Warn("routine not started: '" + name() + "' (" + TypeName() + ") is disabled or inactive");
    return {};
  }
  return Engine::Current().scheduler().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  Engine::Current().scheduler().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (routineCount_) Engine::Current().scheduler().StopAll(*this);
}

void Behaviour::Invoke(std::string_view name, float seconds, std::function<void()> action) {
  // The due time is absolute: at game time 12.5 with seconds = 2 it is 14.5. Interval 0 means no
  // repeat.
  Engine::Current().scheduler().Invoke(*this, name, Time::timeAsDouble() + seconds, 0,
                                       std::move(action));
}

void Behaviour::InvokeRepeating(std::string_view name, float seconds, float interval,
                                std::function<void()> action) {
  Engine::Current().scheduler().Invoke(*this, name, Time::timeAsDouble() + seconds, interval,
                                       std::move(action));
}

void Behaviour::CancelInvoke(std::string_view name) {
  // An empty name is ignored here, since the overload below passes one to cancel everything.
  if (!name.empty()) Engine::Current().scheduler().CancelInvoke(*this, name);
}

void Behaviour::CancelInvoke() {
  if (routineCount_) Engine::Current().scheduler().CancelInvoke(*this, {});
}

bool Behaviour::IsInvoking(std::string_view name) const {
  return Engine::Current().scheduler().IsInvoking(*this, name);
}

}  // namespace engine
