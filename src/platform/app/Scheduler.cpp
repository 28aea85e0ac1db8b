/*
 * Steps coroutines and fires named delayed calls, counting both in the owner's routineCount_.
 * Start runs a routine's first step at once; after that, Run resumes it when Ready finds its wait
 * over. An ended routine or call stays in its list, marked dead, until Sweep removes it, because
 * steps and actions may start, stop or schedule others while Run walks the lists. running_ holds
 * Sweep back during that pass, and dirty_ tells it there is something to remove.
 */
#include "platform/app/Scheduler.h"

#include "platform/app/Engine.h"
#include "platform/object/Behaviour.h"

#include <algorithm>

namespace engine {

// Owners are left alone here: Engine declares scenes_ after scheduler_, so the scenes are
// destroyed first.
Scheduler::~Scheduler() {
  for (Entry& e : routines_)
    if (e.handle) e.handle.destroy();
}

RoutineHandle Scheduler::Start(Behaviour& owner, Routine routine) {
  if (!owner.IsAlive()) return {};
  Routine::Handle h = routine.Release();
  if (!h) return {};
  const uint64_t id = nextId_++;
  routines_.push_back({id, h, &owner});
  ++owner.routineCount_;
  // The first step runs now, inside the start call. Resume by id: the vector may grow meanwhile.
  for (Entry& e : routines_)
    if (e.id == id) {
      Resume(e);
      break;
    }
  if (!running_) Sweep();
  return {id};
}

void Scheduler::Resume(Entry& e) {
  const uint64_t id = e.id;
  const size_t index = static_cast<size_t>(&e - routines_.data());
  Behaviour* owner = e.owner;
  Routine::Handle h = e.handle;
  // While this is set, Finish leaves the coroutine frame alone, so a routine that stops itself is
  // destroyed only after its step returns, by the Finish call below.
  e.running = true;
  h.resume();
  // `e` may have moved if the step started other routines: find it again. It usually keeps its
  // index (new routines are appended), which keeps a frame of many routines linear.
  auto it = index < routines_.size() && routines_[index].id == id
                ? routines_.begin() + static_cast<std::ptrdiff_t>(index)
                : std::find_if(routines_.begin(), routines_.end(),
                               [&](const Entry& x) { return x.id == id; });
  if (it == routines_.end()) return;
  it->running = false;
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (...) {
      Engine::Current().ReportFailure(owner, "routine");
    }
    h.promise().error = nullptr;
    it->dead = true;
  }
  if (h.done()) it->dead = true;
  if (it->dead) Finish(*it);
}

void Scheduler::Finish(Entry& e) {
  if (e.running) return;  // destroyed after its step returns
  if (e.handle) {
    e.handle.destroy();
    e.handle = {};
    // Forget may have zeroed the count during the routine's own step, so the test keeps it from
    // going below zero.
    if (e.owner && e.owner->routineCount_) --e.owner->routineCount_;
  }
  e.dead = true;
  dirty_ = true;
}

void Scheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (Entry& e : routines_)
    if (e.id == handle.id && !e.dead) {
      e.dead = true;
      Finish(e);
    }
  if (!running_) Sweep();
}

void Scheduler::StopAll(Behaviour& owner) {
  for (Entry& e : routines_)
    if (e.owner == &owner && !e.dead) {
      e.dead = true;
      Finish(e);
    }
  if (!running_) Sweep();
}

// A dead entry counts as ended even before it is swept, and so does an unknown id, so a routine
// waiting on either goes on.
bool Scheduler::IsRunning(RoutineHandle handle) const {
  for (const Entry& e : routines_)
    if (e.id == handle.id) return !e.dead;
  return false;
}

size_t Scheduler::routineCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const Entry& e) { return !e.dead; }));
}

uint32_t Scheduler::TakeSlot() {
  if (freeSlots_.empty()) {
    const auto base = static_cast<uint32_t>(delayedChunks_.size() * kDelayedChunk);
    delayedChunks_.push_back(std::make_unique<Delayed[]>(kDelayedChunk));
    // Pushed in reverse because slots are taken from the back: the first chunk pushes 63 down to 0
    // and hands out 0 first, and the second starts at 64.
    for (uint32_t i = kDelayedChunk; i > 0; --i) freeSlots_.push_back(base + i - 1);
  }
  const uint32_t slot = freeSlots_.back();
  freeSlots_.pop_back();
  return slot;
}

void Scheduler::Invoke(Behaviour& owner, std::string_view name, double due, double interval,
                       std::function<void()> action) {
  if (!owner.IsAlive() || !action) return;
  const uint32_t slot = TakeSlot();
  Delayed& d = Slot(slot);
  d.owner = &owner;
  d.name.assign(name.data(), name.size());
  d.due = due;
  d.interval = interval;
  d.action = std::move(action);
  // Sweep leaves the flag set on a freed slot, and Run would skip the new call if it stayed.
  d.dead = false;
  delayed_.push_back(slot);
  ++owner.routineCount_;
}

void Scheduler::CancelInvoke(Behaviour& owner, std::string_view name) {
  for (uint32_t slot : delayed_) {
    Delayed& d = Slot(slot);
    if (d.owner == &owner && !d.dead && (name.empty() || d.name == name)) {
      d.dead = true;
      dirty_ = true;
      if (owner.routineCount_) --owner.routineCount_;
    }
  }
  // An action may cancel its own call; holding the sweep back until the pass ends keeps its
  // std::function alive while it executes.
  if (!running_) Sweep();
}

bool Scheduler::IsInvoking(const Behaviour& owner, std::string_view name) const {
  for (uint32_t slot : delayed_) {
    const Delayed& d = Slot(slot);
    if (d.owner == &owner && !d.dead && (name.empty() || d.name == name)) return true;
  }
  return false;
}

void Scheduler::Forget(Behaviour& owner) {
  StopAll(owner);
  CancelInvoke(owner, {});
  owner.routineCount_ = 0;
}

bool Scheduler::Ready(const RoutineWait& w) const {
  const TimeState& t = Engine::Current().time();
  switch (w.kind) {
    case RoutineWait::Kind::NextFrame:
      // With w.frame at 10, this is false throughout frame 10 and true from frame 11.
      return t.frameCount > w.frame;
    case RoutineWait::Kind::GameSeconds:
      return t.time >= w.until;
    case RoutineWait::Kind::RealSeconds:
      return t.unscaledTime >= w.until;
    case RoutineWait::Kind::Operation:
      return !w.operation || w.operation->isDone();
    case RoutineWait::Kind::Predicate:
      return !w.predicate || w.predicate();
    case RoutineWait::Kind::Routine:
      return !IsRunning({w.routine});
  }
  return true;
}

void Scheduler::Run() {
  running_ = true;
  // Routines started during this pass already ran their first step: only the ones present
  // when the pass begins are considered.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = routines_[i];
    if (e.dead || e.running) continue;
    bool ready = false;
    // If a predicate throws, the failure is reported and ready stays false, so the routine is
    // asked again next pass.
    Engine::Current().Guard(e.owner, "routine wait",
                            [&] { ready = Ready(e.handle.promise().wait); });
    if (ready) Resume(routines_[i]);
  }

  const double now = Engine::Current().time().time;
  const size_t delayedCount = delayed_.size();
  for (size_t i = 0; i < delayedCount; ++i) {
    Delayed& d = Slot(delayed_[i]);  // in place even if the call schedules more
    if (d.dead || d.due > now) continue;
    if (d.interval > 0) {
      // Steps from the old due time, not from now, and runs once per pass: due 1.0, interval 0.5
      // and now 2.2 gives 1.5, so late repeats catch up over the following passes.
      d.due += d.interval;
    } else {
      // Marked before the action runs, so IsInvoking no longer counts this call and the action can
      // schedule the same name again in another slot.
      d.dead = true;
      dirty_ = true;
      if (d.owner->routineCount_) --d.owner->routineCount_;
    }
    Engine::Current().Guard(d.owner, d.name.c_str(), d.action);
  }
  running_ = false;
  Sweep();
}

void Scheduler::Sweep() {
  if (!dirty_) return;
  for (Entry& e : routines_)
    if (e.dead && !e.running && e.handle) Finish(e);
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const Entry& e) { return e.dead && !e.running && !e.handle; }),
                  routines_.end());
  // Finished and cancelled calls give their slot back; the action is dropped now, so whatever it
  // captured is released, while the name keeps its buffer for the next call.
  size_t kept = 0;
  for (uint32_t slot : delayed_) {
    Delayed& d = Slot(slot);
    if (!d.dead) {
      delayed_[kept++] = slot;
      continue;
    }
    d.action = nullptr;
    d.owner = nullptr;
    freeSlots_.push_back(slot);
  }
  delayed_.resize(kept);
  // A dead routine still inside its step was kept above; Finish sets the flag again once that step
  // returns.
  dirty_ = false;
}

}  // namespace engine
