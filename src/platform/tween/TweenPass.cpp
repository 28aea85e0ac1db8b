// The frame pass: advances every running top-level record once per frame, its sequences' children
// with it. A running tween in the middle of a loop takes a short path; starts, loop changes, ends
// and sequences go through Goto.
#include "platform/tween/TweenSystem.h"

#include "platform/app/Engine.h"
#include "platform/tween/TweenApply.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::kNoTween;
using detail::TweenProperty;
using detail::TweenRecord;
using detail::TweenState;

namespace {

// Frame times are floats summed in doubles; a run that is this close to its end has ended, so a
// 0.5 s tween stepped at 1/60 s ends on frame 30, not 31.
constexpr double kEndEpsilon = 1e-6;
// Records are spread over the pool, so the pass asks for the lines it will read a few records
// ahead (the header, the setter, easing and end points) instead of waiting for each in turn.
constexpr size_t kPrefetchAhead = 6;
// Records worked through per step of the pass (see PassBatch).
constexpr size_t kPassBatch = 256;
inline void Prefetch(const TweenRecord& r) {
#if defined(__GNUC__) || defined(__clang__)
  const char* p = reinterpret_cast<const char*>(&r);
  __builtin_prefetch(p);
  __builtin_prefetch(p + 64);
  __builtin_prefetch(p + 128);
#else
  (void)r;
#endif
}
// The anchor of a bound record's object, once the record's first line has arrived.
inline void PrefetchTarget(const TweenRecord& r) {
#if defined(__GNUC__) || defined(__clang__)
  if (r.watch) __builtin_prefetch(r.watch);
#else
  (void)r;
#endif
}

// Every object the record is bound to still lives.
inline bool TargetsLive(const TweenRecord& r) {
  if (!r.bound) return true;
  if (r.watch) return r.watch->object != nullptr;
  return r.own.anchor->object && r.link.anchor->object;
}

}  // namespace

// Runs one of the record's steps; when it throws, logs it against the record's component (looked
// up only then, so the pass never reads the bindings of unbound tweens) and goes on.
template <class F>
void TweenSystem::Call(uint32_t index, const char* hook, F&& step) {
  try {
    step();
  } catch (...) {
    engine_.ReportFailure(At(index).GuardComponent(), hook);
  }
}

// The short path for a started tween that stays inside the loop it was in last frame: the same
// arithmetic as Goto, without its start, loop-change and end cases (Slow hands those to it before
// anything has changed).
#if defined(__GNUC__) || defined(__clang__)
[[gnu::always_inline]]
#endif
inline TweenSystem::Advance
TweenSystem::AdvanceRunning(uint32_t index, TweenRecord& r) {
  if (r.property == TweenProperty::Sequence) return Advance::Slow;
  if (!TargetsLive(r)) return Advance::Slow;
  const double time = r.elapsed;
  const double length = r.duration;
  if (time < r.delay || length <= 0) return Advance::Slow;
  const double local = time - r.delay;
  if (r.loops >= 0 && local >= length * r.loops - kEndEpsilon) return Advance::Slow;
  const double into = local - r.loop * length;
  if (!(into >= 0 && into < length)) return Advance::Slow;

  double fraction = into * r.invDuration;
  if (r.loopType == LoopType::Yoyo && (r.loop & 1)) fraction = 1.0 - fraction;
  const float p = static_cast<float>(std::min(fraction, 1.0));
  // Records stay in place through the pass (they are freed only when it compacts the list), so
  // the record itself tells whether a callback stopped it.
  if (r.property == TweenProperty::Value)
    Call(index, "tween update", [&] { detail::ApplyValue(r, p); });
  else
    Call(index, "tween update", [&] { detail::ApplyProgress(r, p); });
  if (r.state != TweenState::Active) return Advance::Ended;
  if (r.hasOnUpdate) {
    Call(index, "OnUpdate", [&] { r.onUpdate(); });
    if (r.state != TweenState::Active) return Advance::Ended;
  }
  return Advance::Running;
}

// A started, unpaused, unbound getter/setter tween without an update callback: what the lane
// keeps (state and sequence membership are checked by the callers).
bool TweenSystem::LaneWorthy(const TweenRecord& r) {
  return r.state == TweenState::Active && r.parent == kNoTween && r.started && !r.paused &&
         r.property == TweenProperty::Value && !r.bound && !r.hasOnUpdate && r.setter &&
         r.duration > 0.f;
}

void TweenSystem::OnAfterUpdate() {
  const float scaled = engine_.time().deltaTime;
  const float unscaled = engine_.time().unscaledDeltaTime;
  // Tweens started by callbacks during the pass are appended and first advance next frame.
  const size_t count = active_.size();
  // The list is compacted only when a record in it has ended or joined a sequence; records that
  // end outside the pass are found here on the next frame.
  bool compact = false;
  for (size_t first = 0; first < count; first += kPassBatch)
    PassBatch(first, std::min(kPassBatch, count - first), scaled, unscaled, compact);
  if (compact) Compact();
}

// One record of the list, the classic way: its time advanced and its value written through the
// short path, or Goto for starts, loop changes and ends. A record the lane held first gets its
// time back; one that now qualifies goes onto the lane for the next frame.
void TweenSystem::AdvanceOne(size_t slot, float scaled, float unscaled, bool& compact) {
  const uint32_t index = active_[slot];
  TweenRecord& r = At(index);
  if (lane_.slots[slot].on) lane_.TakeOff(slot, r);
  if (r.state != TweenState::Active || r.parent != kNoTween) {
    compact = true;
    return;
  }
  if (r.paused) return;
  const float step = r.unscaled ? unscaled : scaled;
  if (step <= 0.f && r.started) return;  // frozen: nothing changes
  r.elapsed += step;
  const Advance advance = r.started ? AdvanceRunning(index, r) : Advance::Slow;
  if (advance == Advance::Running) {
    if (LaneWorthy(r) && r.laneSlot < 0) lane_.TakeOn(slot, r, kEndEpsilon);
    return;
  }
  if (advance == Advance::Ended || Goto(index, r.elapsed)) {
    if (r.state == TweenState::Active) r.state = TweenState::Dead;
    compact = true;
  } else if (LaneWorthy(r) && r.laneSlot < 0) {
    lane_.TakeOn(slot, r, kEndEpsilon);
  }
}

// After a lane tween's setter ran and changed tweens through a handle (or threw): the rest of
// what AdvanceRunning does after its setter.
void TweenSystem::AfterSetter(size_t slot, bool& compact) {
  const uint32_t index = active_[slot];
  TweenRecord& r = At(index);
  if (r.state == TweenState::Active && r.hasOnUpdate)
    Call(index, "OnUpdate", [&] { r.onUpdate(); });
  if (r.state != TweenState::Active) compact = true;
}

// A batch of the list in order: runs of lane slots whose setters are of one kind go to that
// kind's batch entry, which finds the run's end as it steps each slot (time, easing, value) and
// calls its setter; a slot whose step leaves its loop, and every record off the lane, goes the
// classic way at its place. A setter that changes tweens through a handle (counted in edits_)
// stops the run: the records after it go the classic way, from what they hold then.
void TweenSystem::PassBatch(size_t first, size_t count, float scaled, float unscaled,
                            bool& compact) {
  detail::LaneSlot* slots = lane_.slots.data() + first;
  const detail::LaneFar* far = lane_.far.data() + first;
  const void* const* kinds = lane_.kinds.data() + first;
  if (lane_.onCount < active_.size())
    for (size_t k = 0; k < count; ++k)
      if (!slots[k].on) {
        if (k + kPrefetchAhead < count && !slots[k + kPrefetchAhead].on)
          Prefetch(At(active_[first + k + kPrefetchAhead]));
        if (k + kPrefetchAhead / 2 < count && !slots[k + kPrefetchAhead / 2].on)
          PrefetchTarget(At(active_[first + k + kPrefetchAhead / 2]));
      }

  const uint32_t editsAtStart = edits_;
  for (size_t k = 0; k < count;) {
    if (edits_ != editsAtStart) {
      for (; k < count; ++k) AdvanceOne(first + k, scaled, unscaled, compact);
      return;
    }
    if (!slots[k].on) {
      AdvanceOne(first + k, scaled, unscaled, compact);
      ++k;
      continue;
    }
    detail::LaneRun run{.slots = slots + k,
                        .far = far + k,
                        .kinds = kinds + k,
                        .kind = kinds[k],
                        .count = count - k,
                        .scaled = scaled,
                        .unscaled = unscaled,
                        .done = 0,
                        .edits = &edits_,
                        .editsAtStart = editsAtStart,
                        .leavesLoop = false};
    try {
      At(active_[first + k]).setter.batch().step(run);
    } catch (...) {
      const size_t failed = first + k + run.done - 1;
      engine_.ReportFailure(At(active_[failed]).GuardComponent(), "tween update");
      AfterSetter(failed, compact);
      k += run.done;
      continue;
    }
    if (edits_ != editsAtStart) {
      AfterSetter(first + k + run.done - 1, compact);  // the setter that made the change
      k += run.done;
      continue;
    }
    k += run.done;
    if (run.leavesLoop) {
      AdvanceOne(first + k, scaled, unscaled, compact);  // Goto's work
      ++k;
    }
  }
}

// Puts a record at `time` seconds after its start (delay included), runs its update callback and,
// on reaching its end, its completion. Returns true once it has reached its end (or stopped).
bool TweenSystem::Goto(uint32_t index, double time) {
  TweenRecord& r = At(index);
  if (r.state != TweenState::Active) return true;
  if (!TargetsLive(r)) {
    r.state = TweenState::Dead;  // its object is gone: stop without a word
    return true;
  }
  if (time < r.delay) {
    if (!r.started) return false;
    time = r.delay;
  }
  const uint32_t serial = r.serial;
  if (!r.started) {
    r.started = true;
    r.invDuration = r.duration > 0.f ? 1.0 / r.duration : 0.0;  // fixed from here on
    Call(index, "tween start", [&] { detail::CaptureStart(r); });
    if (!Alive(index, serial)) return true;
  }

  const double local = time - r.delay;
  const double length = r.duration;
  bool end = r.loops >= 0 && local >= length * r.loops - kEndEpsilon;
  int loop = 0;
  double fraction = 1.0;  // of the current loop; one division per frame
  if (end) {
    loop = std::max(r.loops - 1, 0);
  } else if (length <= 0) {
    end = true;  // endless loops of nothing
  } else if (const double into = local - r.loop * length; into >= 0 && into < length) {
    loop = r.loop;  // still in the loop it was in last frame: no division, no floor
    fraction = into * r.invDuration;
  } else {
    const double loops = local * r.invDuration;
    loop = static_cast<int>(std::floor(loops));
    fraction = loops - loop;
  }
  if (loop != r.loop) {
    r.loop = loop;
    if (r.property == TweenProperty::Sequence) ResetChildren(index);
  }
  if (r.loopType == LoopType::Yoyo && (loop & 1)) fraction = 1.0 - fraction;

  const float p = static_cast<float>(std::min(fraction, 1.0));
  switch (r.property) {
    case TweenProperty::Value:
      Call(index, "tween update", [&] { detail::ApplyValue(r, p); });
      break;
    case TweenProperty::Sequence:
      GotoChildren(index, fraction * length);
      break;
    default:
      Call(index, "tween update", [&] { detail::ApplyProgress(r, p); });
      break;
  }
  if (!Alive(index, serial)) return true;
  if (r.hasOnUpdate) {
    Call(index, "OnUpdate", [&] { r.onUpdate(); });
    if (!Alive(index, serial)) return true;
  }
  if (end && !r.completed) {
    r.completed = true;
    if (r.hasOnComplete) Call(index, "OnComplete", [&] { r.onComplete(); });
  }
  return end;
}

void TweenSystem::GotoChildren(uint32_t sequence, double position) {
  const uint32_t serial = At(sequence).serial;
  // Children not reached yet go back to their start first, so the running ones have the last word.
  for (uint32_t c = At(sequence).firstChild; c != kNoTween; c = At(c).nextSibling) {
    TweenRecord& child = At(c);
    if (child.state != TweenState::Active || child.property == TweenProperty::Callback) continue;
    if (position < child.startInParent && child.started) {
      Goto(c, 0);
      if (!Alive(sequence, serial)) return;
    }
  }
  for (uint32_t c = At(sequence).firstChild; c != kNoTween; c = At(c).nextSibling) {
    TweenRecord& child = At(c);
    if (child.state != TweenState::Active) continue;
    const double t = position - child.startInParent;
    if (t < -kEndEpsilon) continue;
    if (child.property == TweenProperty::Callback) {
      if (child.completed) continue;
      child.completed = true;
      Component* guard = child.link.component;
      if (child.onComplete) engine_.Guard(guard, "sequence callback", [&] { child.onComplete(); });
    } else {
      if (child.completed && t >= child.Span()) continue;  // already resting at its end
      Goto(c, std::max(t, 0.0));
    }
    if (!Alive(sequence, serial)) return;
  }
}

void TweenSystem::ResetChildren(uint32_t sequence) {
  for (uint32_t c = At(sequence).firstChild; c != kNoTween; c = At(c).nextSibling) {
    TweenRecord& child = At(c);
    child.completed = false;
    child.loop = 0;
    if (child.property == TweenProperty::Sequence) ResetChildren(c);
  }
}

}  // namespace engine
