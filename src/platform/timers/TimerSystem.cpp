/*
 * Keeps timers in pooled records and fires the due ones in a single pass per frame. Start fills a
 * record, lists its index in active_ and returns a handle made of index and serial. Disposal, a
 * one-shot firing and the end of an owner merely clear the record's active flag; Compact releases
 * such records after the pass, so the indices being walked stay valid while actions run.
 */
#include "platform/timers/TimerSystem.h"

#include "platform/app/Engine.h"
#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Frame times are floats summed in doubles: a timer due within this of now is due now.
constexpr double kDueEpsilon = 1e-6;
constexpr size_t kReserve = 256;

}  // namespace

TimerSystem::TimerSystem(Engine& engine) : engine_(engine), records_(kReserve) {
  active_.reserve(kReserve);
}

Subscription TimerSystem::Start(Kind kind, float seconds, timers::Action&& action,
                                const timers::TimerOptions& options) {
  // A repeat of 0 is refused because Fire divides by the period. A negative delay is accepted and
  // is simply due already. Both argument checks come before a record is acquired, so a throw
  // leaves nothing behind.
  if (!std::isfinite(seconds) || (kind == Kind::Repeat && !(seconds > 0.f)))
    throw std::invalid_argument(std::string("timer: ") +
                                (kind == Kind::Repeat ? "a repeat interval must be a finite "
                                                        "number of seconds > 0, got "
                                                      : "a delay must be a finite number, got ") +
                                std::to_string(seconds));
  if (options.owner && !options.owner->IsAlive())
    throw std::invalid_argument("timer: the owner has already been destroyed");
  const uint32_t index = records_.Acquire();
  Record& r = records_[index];
  r.active = true;
  r.kind = kind;
  r.unscaled = options.unscaled;
  r.untilDisabled = options.lifetime == timers::Lifetime::UntilDisabled;
  r.period = seconds;
  const TimeState& time = engine_.time();
  // A per-frame timer is due from the start and Fire never moves its due time, so it stays due on
  // every later pass.
  r.due = (r.unscaled ? time.unscaledTime : time.time) + (kind == Kind::EveryFrame ? 0.0 : seconds);
  r.action = std::move(action);
  if (Object* owner = options.owner) {
    // An owner that is neither a game object nor a component has only the anchor, so disabling
    // cannot end its timer.
    r.anchor = owner->Anchor();
    if (auto* go = dynamic_cast<GameObject*>(owner)) {
      r.ownerObject = go;
    } else if (auto* c = dynamic_cast<Component*>(owner)) {
      r.ownerComponent = c;
      r.ownerObject = &c->gameObject();
    }
  }
  active_.push_back(index);
  return Subscription(index, r.serial);
}

const TimerSystem::Record* TimerSystem::Find(Subscription s) const {
  const Record* r = records_.Find(s.index(), s.serial());
  // An ended timer keeps its record until Compact, so a matching serial alone does not prove that
  // it runs.
  return r && r->active ? r : nullptr;
}

void TimerSystem::Dispose(Subscription s) {
  // The record is released after the pass, so an action may dispose its own timer.
  if (Find(s)) records_[s.index()].active = false;
}

bool TimerSystem::IsActive(Subscription s) const {
  return Find(s) != nullptr;
}

int TimerSystem::activeCount() const {
  int n = 0;
  // Ended timers may still be listed until the next Compact, hence the count by flag.
  for (uint32_t index : active_) n += records_[index].active ? 1 : 0;
  return n;
}

bool TimerSystem::OwnerEnds(const Record& r) const {
  if (!r.anchor) return false;
  // Has to come before the raw owner pointers are followed, since they may dangle once the object
  // is gone.
  if (!r.anchor->object) return true;
  if (!r.untilDisabled) return false;
  if (r.ownerComponent)
    return !r.ownerObject->activeInHierarchy() || !r.ownerComponent->IsEnabledSelf();
  return r.ownerObject && !r.ownerObject->activeInHierarchy();
}

void TimerSystem::OnAfterUpdate() {
  // Both clocks are read once, so all timers of a pass are measured against the same moment.
  const double scaled = engine_.time().time;
  const double unscaled = engine_.time().unscaledTime;
  // Timers subscribed by actions during the pass are appended and first looked at next frame.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = active_[i];
    Record& r = records_[index];
    if (!r.active) continue;
    // Checked before the due time, so a timer whose owner has ended does not fire one last time.
    if (OwnerEnds(r)) {
      r.active = false;
      continue;
    }
    const double now = r.unscaled ? unscaled : scaled;
    if (now + kDueEpsilon >= r.due) Fire(index, now);
  }
  Compact();
}

void TimerSystem::Fire(uint32_t index, double now) {
  Record& r = records_[index];
  const uint32_t serial = r.serial;
  if (r.kind == Kind::Once) r.active = false;  // ended before the call, so it cannot run twice
  engine_.Guard(r.ownerComponent, "timer", [&] { r.action(); });
  // The action may have disposed this timer, so its state is read again before rescheduling.
  if (r.kind != Kind::Repeat || !r.active || r.serial != serial) return;
  // The next tick after now, on the rhythm set at subscription.
  const double behind = std::floor((now + kDueEpsilon - r.due) / r.period);
  // With due 1.0, period 0.5 and now 2.2, `behind` is 2 and due becomes 2.5; the ticks at 1.5 and
  // 2.0 are skipped.
  r.due += (behind + 1.0) * r.period;
}

void TimerSystem::Compact() {
  // Survivors slide forward in place, which keeps subscription order, including timers added
  // during the pass.
  size_t kept = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    const uint32_t index = active_[i];
    if (!records_[index].active) {
      records_.Release(index);
      continue;
    }
    active_[kept++] = index;
  }
  active_.resize(kept);
}

// ---- the handle and the starting calls ----

// Handles may outlive their engine: without one, nothing is active and nothing is left to dispose.

void Subscription::Dispose() const {
  Engine* engine = Engine::TryCurrent();
  if (TimerSystem* s = engine ? engine->Find<TimerSystem>() : nullptr) s->Dispose(*this);
}

bool Subscription::IsActive() const {
  Engine* engine = Engine::TryCurrent();
  const TimerSystem* s = engine ? engine->Find<TimerSystem>() : nullptr;
  return s && s->IsActive(*this);
}

namespace timers {

Subscription After(float seconds, Action action, const TimerOptions& options) {
  return Engine::Current().Get<TimerSystem>().Start(TimerSystem::Kind::Once, seconds,
                                                    std::move(action), options);
}

Subscription Every(float seconds, Action action, const TimerOptions& options) {
  return Engine::Current().Get<TimerSystem>().Start(TimerSystem::Kind::Repeat, seconds,
                                                    std::move(action), options);
}

Subscription EveryFrame(Action action, const TimerOptions& options) {
  return Engine::Current().Get<TimerSystem>().Start(TimerSystem::Kind::EveryFrame, 0.f,
                                                    std::move(action), options);
}

int ActiveCount() {
  Engine* engine = Engine::TryCurrent();
  const TimerSystem* s = engine ? engine->Find<TimerSystem>() : nullptr;
  return s ? s->activeCount() : 0;
}

}  // namespace timers

ENGINE_SYSTEM(TimerSystem);

}  // namespace engine
