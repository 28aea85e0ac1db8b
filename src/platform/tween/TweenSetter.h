// TweenSetter: how a getter/setter tween keeps its setter, and the frame pass's lane slot for it.
// The setter is a SmallFunction with a batch entry: for each type of setter (each lambda a tween
// was made with) the entry steps a run of the pass's lane slots and calls their setters in one
// loop, with the call inlined, so thousands of tweens made by one line of code cost a loop, not a
// call each. A setter that is a plain value of at most 8 bytes (a lambda capturing one pointer,
// say) is called from a copy in its lane slot, so a frame reads one line per tween, not two.
#pragma once

#include "platform/math/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/EaseCurves.h"
#include "platform/tween/SmallFunction.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace engine::detail {

struct LaneRun;
inline constexpr size_t kLaneCopyBytes = 8;
struct SetterBatch {
  struct Entry {
    void (*step)(LaneRun&);
    // Copies the stored function into a slot's kLaneCopyBytes; null when it is called in place.
    void (*copy)(const void* storage, void* slotBytes);
  };
  // A setter the lane may call as a copy: the copy behaves as the original because it is plain
  // bytes, has nothing to destroy, and its call cannot change it.
  template <class D, bool kHeap>
  static constexpr bool kCalledAsCopy =
      !kHeap && sizeof(D) <= kLaneCopyBytes && alignof(D) <= alignof(void*) &&
      std::is_trivially_copyable_v<D> && std::is_trivially_destructible_v<D> &&
      std::is_invocable_v<const D&, const Vector4&>;
  template <class D, bool kHeap>
  static void Step(LaneRun& run);
  template <class D, bool kHeap>
  static void Copy(const void* storage, void* slotBytes) {
    ::new (slotBytes) D(*static_cast<const D*>(storage));
  }
  template <class D, bool kHeap>
  static constexpr Entry For() {
    if constexpr (kCalledAsCopy<D, kHeap>)
      return {&Step<D, kHeap>, &Copy<D, kHeap>};
    else
      return {&Step<D, kHeap>, nullptr};
  }
};
using TweenSetter = SmallFunction<void(const Vector4&), kSmallFunctionCapacity, SetterBatch>;

// A running getter/setter tween as the frame pass keeps it (see TweenLane.h): one cache line.
struct alignas(64) LaneSlot {
  double elapsed = 0;     // owned while on
  double localEnd = 0;    // local time at which the last loop ends (loops for ever: +inf)
  double loopOffset = 0;  // local time at which the current loop started
  double invLength = 0;
  float delay = 0;
  float length = 0;  // one loop
  // A tween whose values are all in x (float tweens and counters: y, z and w are +0 at both
  // ends) keeps its end points here and has only x worked out; others keep theirs in LaneFar.
  float fromX = 0;
  float toX = 0;
  union {
    TweenSetter* setter = nullptr;                      // called in place
    alignas(void*) unsigned char copy[kLaneCopyBytes];  // or a copy (SetterBatch::Entry::copy)
  };
  uint8_t on = 0;
  uint8_t unscaled = 0;
  uint8_t flip = 0;  // a yoyo loop running backwards
  uint8_t snapping = 0;
  uint8_t scalar = 0;
  Ease ease = Ease::Linear;
};
static_assert(sizeof(LaneSlot) == 64);

// What a slot needs less often: the easing's parameters (back, elastic) and four-part end points.
struct LaneFar {
  EaseCurve curve;
  Vector4 from{0.f};
  Vector4 to{0.f};
};

// Consecutive lane slots whose setters are of one kind, stepped by that kind's batch entry. The
// entry stops at a slot that is off or of another kind, at one whose step leaves its loop (the pass
// hands that one to Goto) and after a setter that changed tweens through a handle (the pass then
// goes on record by record). Each slot's line is read once, where it is stepped.
struct LaneRun {
  LaneSlot* slots;
  const LaneFar* far;
  const void* const* kinds;  // each slot's setter kind; the run goes on while it is `kind`
  const void* kind;
  size_t count;            // slots left in the pass's batch, the run's first included
  float scaled, unscaled;  // this frame's game and real time steps
  size_t done;             // slots stepped; a setter that throws is slot done - 1's
  const uint32_t* edits;   // the tween system's count of edits made outside the pass
  uint32_t editsAtStart;
  bool leavesLoop;  // stopped at slot `done`, whose step leaves its loop
};

enum class LaneStep : uint8_t { Moved, Frozen, LeavesLoop };

// One frame of a lane slot: AdvanceRunning's arithmetic and ApplyValue's value, on the slot's
// copies of its record's fields, so the results are the same to the last bit. `E` is the easing of
// the run being stepped: its formula is inline; a slot with another easing calls Evaluate.
template <Ease E, bool kBothClocksRun>
#if defined(__GNUC__) || defined(__clang__)
[[gnu::always_inline]]
#endif
inline LaneStep
StepLane(const LaneSlot& s, const LaneFar& far, float scaled, float unscaled, double& time,
         Vector4& value) {
  const float steps[2] = {scaled, unscaled};
  const float step = steps[s.unscaled];                         // a load, not a branch
  if (!kBothClocksRun && step <= 0.f) return LaneStep::Frozen;  // started: nothing changes
  time = s.elapsed + step;
  const double local = time - s.delay;
  const double into = local - s.loopOffset;
  if (!(local < s.localEnd && into >= 0 && into < s.length)) return LaneStep::LeavesLoop;
  double fraction = into * s.invLength;
  if (s.flip) fraction = 1.0 - fraction;
  const float p = static_cast<float>(std::min(fraction, 1.0));
  float eased;
  if (s.ease == E) {
    // Only back and elastic read their parameters from the far part. The ends are picked after
    // the formula, so the compiler can choose without a branch.
    const float inside = EaseInside<E>(far.curve, p);
    eased = p >= 1.f ? 1.f : inside;
    eased = p > 0.f ? eased : 0.f;
  } else {
    eased = Evaluate(far.curve, p);
  }
  if (s.scalar) {
    float x = p >= 1.f ? s.toX : s.fromX + (s.toX - s.fromX) * eased;
    if (s.snapping) x = std::round(x);
    value = {x, 0.f, 0.f, 0.f};
  } else {
    value = p >= 1.f ? far.to : far.from + (far.to - far.from) * eased;
    if (s.snapping)
      value = {std::round(value.x), std::round(value.y), std::round(value.z), std::round(value.w)};
  }
  return LaneStep::Moved;
}

// A run stepped with its first slot's easing inline, and its setters of type D called inline.
// kBothClocksRun: this frame advances game and real time both, so no slot is frozen.
template <class D, bool kHeap, Ease E, bool kBothClocksRun>
void RunLane(LaneRun& run) {
  // Setters called in place sit in their records, one cache line each, far apart: asked for this
  // many slots ahead, so their loads overlap.
  constexpr size_t kAhead = 8;
  constexpr bool kCopy = SetterBatch::kCalledAsCopy<D, kHeap>;
  // Locals, so the setters' stores cannot make the compiler read the run again each time.
  LaneSlot* const slots = run.slots;
  const LaneFar* const far = run.far;
  const size_t count = run.count;
  const float scaled = run.scaled, unscaled = run.unscaled;
  const void* const* const kinds = run.kinds;
  const void* const kind = run.kind;
  const uint32_t* const edits = run.edits;
  const uint32_t editsAtStart = run.editsAtStart;
  for (size_t k = run.done; k < count && slots[k].on && kinds[k] == kind; ++k) {
    LaneSlot& s = slots[k];
#if defined(__GNUC__) || defined(__clang__)
    if constexpr (!kCopy)
      if (k + kAhead < count) __builtin_prefetch(slots[k + kAhead].setter);
#endif
    double time;
    Vector4 value;
    const LaneStep step = StepLane<E, kBothClocksRun>(s, far[k], scaled, unscaled, time, value);
    if (step == LaneStep::LeavesLoop) {
      run.done = k;
      run.leavesLoop = true;
      return;
    }
    run.done = k + 1;
    if (step == LaneStep::Frozen) continue;
    s.elapsed = time;
    if constexpr (kCopy)
      (*std::launder(reinterpret_cast<const D*>(s.copy)))(value);
    else
      TweenSetter::Stored<D, kHeap>(s.setter->storage())(value);
    if (*edits != editsAtStart) return;
  }
}

template <class D, bool kHeap>
void SetterBatch::Step(LaneRun& run) {
  WithEase(run.slots[run.done].ease, [&](auto e) {
    if (run.scaled > 0.f && run.unscaled > 0.f)
      RunLane<D, kHeap, decltype(e)::value, true>(run);
    else
      RunLane<D, kHeap, decltype(e)::value, false>(run);
  });
}

}  // namespace engine::detail
