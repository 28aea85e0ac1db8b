// TweenLane: the hot state of running value tweens, kept by the frame pass beside its list of
// top-level records, one 64-byte slot per entry (LaneSlot, TweenSetter.h), so a frame reads one
// dense line per tween instead of three lines of its 576-byte record. A slot is "on" while its
// record is a started, unpaused, unbound getter/setter tween without an update callback; it then
// owns the record's elapsed time. Anything outside the pass that changes such a record first takes
// it off (TweenSystem::Touch), which writes the time back, so the record reads as it always does.
#pragma once

#include "platform/math/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenRecord.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace engine::detail {

struct TweenLane {
  std::vector<LaneSlot> slots;     // parallel to TweenSystem::active_
  std::vector<const void*> kinds;  // each slot's setter kind(), for runs of one kind
  std::vector<LaneFar> far;
  size_t onCount = 0;

  void Reserve(size_t n) {
    slots.reserve(n);
    kinds.reserve(n);
    far.reserve(n);
  }
  // A new slot at the end, off.
  void Append() {
    slots.emplace_back();
    kinds.push_back(nullptr);
    far.emplace_back();
  }
  // Moves slot `src` to `dst` (dst <= src), as the list compacts.
  void MoveSlot(size_t src, size_t dst) {
    slots[dst] = slots[src];
    kinds[dst] = kinds[src];
    far[dst] = far[src];
  }
  void Resize(size_t n) {
    slots.resize(n);
    kinds.resize(n);
    far.resize(n);
  }

  // Takes record `r` into slot `slot`. `endEpsilon` is the pass's tolerance at a run's end.
  void TakeOn(size_t slot, TweenRecord& r, double endEpsilon) {
    LaneSlot& s = slots[slot];
    const double length = r.duration;
    s.elapsed = r.elapsed;
    s.localEnd =
        r.loops >= 0 ? length * r.loops - endEpsilon : std::numeric_limits<double>::infinity();
    s.loopOffset = r.loop * length;
    s.invLength = r.invDuration;
    s.delay = r.delay;
    s.length = r.duration;
    s.fromX = r.from.x;
    s.toX = r.to.x;
    if (const auto copy = r.setter.batch().copy)
      copy(r.setter.storage(), s.copy);
    else
      s.setter = &r.setter;
    s.on = 1;
    s.unscaled = r.unscaled;
    s.flip = r.loopType == LoopType::Yoyo && (r.loop & 1);
    s.snapping = r.snapping;
    s.scalar = OnlyX(r.from) && OnlyX(r.to);
    s.ease = r.ease.ease;
    kinds[slot] = r.setter.kind();
    far[slot] = {r.ease, r.from, r.to};
    r.laneSlot = static_cast<int32_t>(slot);
    ++onCount;
  }

  // Gives the record its time back and turns the slot off.
  void TakeOff(size_t slot, TweenRecord& r) {
    r.elapsed = slots[slot].elapsed;
    r.laneSlot = -1;
    slots[slot].on = 0;
    --onCount;
  }

 private:
  // y, z and w are +0 (the bits, so -0 and NaN are not): working them out would give +0 too.
  static bool OnlyX(const Vector4& v) {
    const float rest[3] = {v.y, v.z, v.w};
    const unsigned char zero[sizeof rest] = {};
    return std::memcmp(rest, zero, sizeof rest) == 0;
  }
};

}  // namespace engine::detail
