// Starting tweens: transform moves, turns, scales, punches and jumps, getter/setter tweens of
// floats and vectors, number counters, sequences, and stopping every tween of an object.
//
//   engine::Tween lift = engine::tween::MoveY(transform(), y + 0.5f, 0.3f)
//                            .SetEase(engine::Ease::InSine)
//                            .OnComplete([this] { Rotate(); });
//
// A tween starts at once and advances after Update each frame (game time unless SetUpdate(true)).
// Start values are read when the tween starts moving (after its delay). Transform tweens are bound
// to the transform: when its object is destroyed they stop silently, without callbacks.
#pragma once

#include "platform/math/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSetter.h"

#include <type_traits>
#include <utility>

namespace engine {

class Transform;

namespace detail {
Tween StartValueTween(Object* target, SmallFunction<Vector4()>&& getter, TweenSetter&& setter,
                      const Vector4& end, float duration);
Tween StartNumberTween(float from, float to, float duration, TweenSetter&& setter);

inline Vector4 ToVector4(float v) {
  return {v, 0, 0, 0};
}
inline Vector4 ToVector4(const Vector2& v) {
  return {v.x, v.y, 0, 0};
}
inline Vector4 ToVector4(const Vector3& v) {
  return {v.x, v.y, v.z, 0};
}
inline Vector4 ToVector4(const Vector4& v) {
  return v;
}
template <class V>
V FromVector4(const Vector4& v) {
  if constexpr (std::is_same_v<V, float>)
    return v.x;
  else if constexpr (std::is_same_v<V, Vector2>)
    return Vector2(v.x, v.y);
  else if constexpr (std::is_same_v<V, Vector3>)
    return Vector3(v.x, v.y, v.z);
  else
    return v;
}
}  // namespace detail

namespace tween {

// World and local position, and one axis of it.
Tween Move(Transform& transform, const Vector3& to, float duration);
Tween LocalMove(Transform& transform, const Vector3& to, float duration);
Tween MoveX(Transform& transform, float to, float duration);
Tween MoveY(Transform& transform, float to, float duration);
Tween MoveZ(Transform& transform, float to, float duration);
Tween LocalMoveX(Transform& transform, float to, float duration);
Tween LocalMoveY(Transform& transform, float to, float duration);
Tween LocalMoveZ(Transform& transform, float to, float duration);

// To Euler angles in degrees, each axis the shortest way (350 -> 50 turns +60).
Tween Rotate(Transform& transform, const Vector3& eulerDegrees, float duration);
Tween LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration);

// Local scale.
Tween Scale(Transform& transform, const Vector3& to, float duration);
Tween Scale(Transform& transform, float uniform, float duration);

// Shakes the local scale (or local position) by up to `strength`, `vibrato` times, and returns to
// where it started. `elasticity` 0..1: how far it swings back past the start.
Tween PunchScale(Transform& transform, const Vector3& strength, float duration, int vibrato = 10,
                 float elasticity = 1.f);
Tween PunchPosition(Transform& transform, const Vector3& strength, float duration, int vibrato = 10,
                    float elasticity = 1.f, bool snapping = false);

// Jumps the world position to `end` in `jumps` arcs of height `jumpPower`; lands exactly on `end`.
Tween Jump(Transform& transform, const Vector3& end, float jumpPower, int jumps, float duration,
           bool snapping = false);

// Tweens any float or vector through a getter and a setter, from the value the getter gives when
// the tween starts. With a target, the tween stops silently once the target is destroyed.
template <class Getter, class Setter, class V>
Tween To(Object* target, Getter getter, Setter setter, const V& end, float duration) {
  static_assert(std::is_same_v<V, float> || std::is_same_v<V, Vector2> ||
                    std::is_same_v<V, Vector3> || std::is_same_v<V, Vector4>,
                "tween::To works on float, Vector2, Vector3 and Vector4");
  return detail::StartValueTween(
      target, [g = std::move(getter)]() -> Vector4 { return detail::ToVector4(V(g())); },
      [s = std::move(setter)](const Vector4& v) { s(detail::FromVector4<V>(v)); },
      detail::ToVector4(end), duration);
}
template <class Getter, class Setter, class V>
Tween To(Getter getter, Setter setter, const V& end, float duration) {
  return To(static_cast<Object*>(nullptr), std::move(getter), std::move(setter), end, duration);
}

// Counts from `from` to `to`, handing every value to `onValue` (for labels).
template <class F>
Tween Number(float from, float to, float duration, F onValue) {
  return detail::StartNumberTween(from, to, duration,
                                  [f = std::move(onValue)](const Vector4& v) { f(v.x); });
}
// As Number, with the value truncated towards zero; the last value is exactly `to`.
template <class F>
Tween Integer(int from, int to, float duration, F onValue) {
  return detail::StartNumberTween(
      static_cast<float>(from), static_cast<float>(to), duration,
      [f = std::move(onValue)](const Vector4& v) { f(static_cast<int>(v.x)); });
}

// An empty sequence, started at once (it ends at once too unless something is added this frame).
engine::Sequence Sequence();

// Stops every tween bound to `target` (or to a component of it, when it is a game object);
// returns how many were stopped.
int Kill(Object* target, bool complete = false);
int KillAll(bool complete = false);
// Running top-level tweens and sequences.
int ActiveCount();

}  // namespace tween
}  // namespace engine
