// How each kind of tween reads its start values and writes its value at a point of its run.
#pragma once

#include "platform/tween/EaseCurves.h"
#include "platform/tween/TweenRecord.h"

#include <cmath>

namespace engine::detail {

// Reads the start values (the getter, or the transform's pose) when the tween starts moving.
void CaptureStart(TweenRecord& r);
// Writes the value at raw progress `p` in [0, 1] of one loop (1: exactly the end value).
void ApplyProgress(TweenRecord& r, float p);

// ApplyProgress for a getter/setter tween, inline for the frame pass: the common kind, one call.
#if defined(__GNUC__) || defined(__clang__)
[[gnu::always_inline]]
#endif
inline void
ApplyValue(TweenRecord& r, float p) {
  if (!r.setter) return;
  const float e = EaseAt(r.ease, p);
  Vector4 v = p >= 1.f ? r.to : r.from + (r.to - r.from) * e;
  if (r.snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z), std::round(v.w)};
  r.setter(v);
}

// The punch offset at raw progress `p` with eased progress `q`: `vibrato` decaying oscillations
// towards `strength` and back, swinging past the start by `elasticity` of each swing.
Vector3 PunchOffset(const Vector3& strength, float q, int vibrato, float elasticity);
// The height added by `jumps` arcs of height `power` at raw progress `p`.
float JumpArc(float power, int jumps, float p);

}  // namespace engine::detail
