/*
 * Moves a tween between its record and a Transform. CaptureStart must run first, because it fills
 * the start value that ApplyProgress later mixes with the target. Each application eases the raw
 * progress, computes the value from the record and writes it through the setter or the transform.
 * Sequence and callback records have no value here, so both functions leave them alone.
 */
#include "platform/tween/TweenApply.h"

#include "platform/object/Transform.h"

#include <cmath>

namespace engine::detail {
namespace {

Vector4 V4(const Vector3& v) {
  return {v.x, v.y, v.z, 0.f};
}
Vector3 V3(const Vector4& v) {
  return {v.x, v.y, v.z};
}

// Exactly `b` at the end, so tweens land on their targets without rounding drift.
float Mix(float a, float b, float e, float p) {
  // The end test uses raw progress p, since back and elastic curves can push e past 1 in mid-run.
  return p >= 1.f ? b : a + (b - a) * e;
}
Vector4 Mix(const Vector4& a, const Vector4& b, float e, float p) {
  return p >= 1.f ? b : a + (b - a) * e;
}
Vector4 Snap(const Vector4& v, bool snapping) {
  if (!snapping) return v;
  return {std::round(v.x), std::round(v.y), std::round(v.z), std::round(v.w)};
}

// Rewrites the target as start plus signed difference, so a plain linear mix turns the short way.
// With a start of 350 and a difference of 20 towards 10, the target becomes 370 and the angle
// never runs back through 180.
Vector4 ShortestEulerTarget(const Vector3& from, const Vector4& target) {
  return {from.x + math::DeltaAngle(from.x, target.x), from.y + math::DeltaAngle(from.y, target.y),
          from.z + math::DeltaAngle(from.z, target.z), 0.f};
}

}  // namespace

// A sine wave fading by 1 - q. With vibrato 2, q = 0.125 gives sin(pi/2) = 1 and an offset of
// 0.875 times strength; q = 0.375 gives -1, scaled by elasticity and 0.625. Elasticity 0 removes
// the backward swing.
Vector3 PunchOffset(const Vector3& strength, float q, int vibrato, float elasticity) {
  if (q >= 1.f) return Vector3(0.f);
  float wave = std::sin(q * static_cast<float>(vibrato) * math::kTwoPi);
  if (wave < 0.f) wave *= elasticity;
  return strength * (wave * (1.f - q));
}

// Each jump is the parabola 4f(1 - f), which peaks at 1 for f = 0.5. With 2 jumps, p = 0.25 gives
// f = 0.5 and full power, while p = 0.5 gives f = 0, back at the base line.
float JumpArc(float power, int jumps, float p) {
  if (p >= 1.f || p <= 0.f) return 0.f;
  const float u = p * static_cast<float>(jumps);
  const float f = u - std::floor(u);
  return power * 4.f * f * (1.f - f);
}

void CaptureStart(TweenRecord& r) {
  Transform* t = r.transform;
  switch (r.property) {
    case TweenProperty::Value:
      if (!r.fixedStart && r.getter) r.from = r.getter();
      break;
    case TweenProperty::Position:
    case TweenProperty::Jump:
      r.from = V4(t->position());
      break;
    case TweenProperty::LocalPosition:
    case TweenProperty::PunchPosition:
      r.from = V4(t->localPosition());
      break;
    case TweenProperty::PositionAxis:
      // Axis tweens keep their single number in x, whichever axis they drive.
      r.from.x = t->position()[r.axis];
      break;
    case TweenProperty::LocalPositionAxis:
      r.from.x = t->localPosition()[r.axis];
      break;
    case TweenProperty::Rotation: {
      const Vector3 e = t->eulerAngles();
      r.from = V4(e);
      r.to = ShortestEulerTarget(e, r.to);
      break;
    }
    case TweenProperty::LocalRotation: {
      const Vector3 e = t->localEulerAngles();
      r.from = V4(e);
      r.to = ShortestEulerTarget(e, r.to);
      break;
    }
    case TweenProperty::LocalScale:
    case TweenProperty::PunchScale:
      r.from = V4(t->localScale());
      break;
    case TweenProperty::Sequence:
    case TweenProperty::Callback:
      break;
  }
}

void ApplyProgress(TweenRecord& r, float p) {
  if (r.property == TweenProperty::Value) return ApplyValue(r, p);
  const float e = EaseAt(r.ease, p);
  Transform* t = r.transform;
  switch (r.property) {
    case TweenProperty::Value:  // handled above
      break;
    case TweenProperty::Position:
      t->SetPosition(V3(Snap(Mix(r.from, r.to, e, p), r.snapping)));
      break;
    case TweenProperty::LocalPosition:
      t->SetLocalPosition(V3(Snap(Mix(r.from, r.to, e, p), r.snapping)));
      break;
    case TweenProperty::PositionAxis: {
      // The position is read afresh so that the other two axes keep whatever moved them since the
      // start.
      Vector3 pos = t->position();
      pos[r.axis] = Mix(r.from.x, r.to.x, e, p);
      if (r.snapping) pos[r.axis] = std::round(pos[r.axis]);
      t->SetPosition(pos);
      break;
    }
    case TweenProperty::LocalPositionAxis: {
      Vector3 pos = t->localPosition();
      pos[r.axis] = Mix(r.from.x, r.to.x, e, p);
      if (r.snapping) pos[r.axis] = std::round(pos[r.axis]);
      t->SetLocalPosition(pos);
      break;
    }
    case TweenProperty::Rotation:
      t->SetEulerAngles(V3(Mix(r.from, r.to, e, p)));
      break;
    case TweenProperty::LocalRotation:
      t->SetLocalEulerAngles(V3(Mix(r.from, r.to, e, p)));
      break;
    case TweenProperty::LocalScale:
      t->SetLocalScale(V3(Mix(r.from, r.to, e, p)));
      break;
    case TweenProperty::PunchPosition: {
      // Overshooting curves leave [0, 1]; the clamp keeps the fade factor in range. At q = 1 the
      // offset is zero, so a punch ends on its captured start.
      const float q = p >= 1.f ? 1.f : math::Clamp01(e);
      Vector4 v = r.from + V4(PunchOffset(r.strength, q, r.vibrato, r.elasticity));
      t->SetLocalPosition(V3(Snap(v, r.snapping)));
      break;
    }
    case TweenProperty::PunchScale: {
      const float q = p >= 1.f ? 1.f : math::Clamp01(e);
      t->SetLocalScale(V3(r.from) + PunchOffset(r.strength, q, r.vibrato, r.elasticity));
      break;
    }
    case TweenProperty::Jump: {
      Vector4 v = Mix(r.from, r.to, e, p);
      // The arc follows raw progress, so hops are evenly timed while the path below them is eased.
      // For jumps, vibrato holds the number of arcs.
      v.y += JumpArc(r.jumpPower, r.vibrato, p);
      t->SetPosition(V3(Snap(v, r.snapping)));
      break;
    }
    case TweenProperty::Sequence:
    case TweenProperty::Callback:
      break;
  }
}

}  // namespace engine::detail
