/*
 * Starts tweens and returns handles to them. Each start function creates a record in the
 * TweenSystem, fills in its target value and the extra fields its property uses, and leaves the
 * moving to the system's later frame pass. Transform tweens go through StartOn, which also binds
 * the record so that Kill can find it by object. Starting needs a current engine, while Kill,
 * KillAll and ActiveCount return 0 without one.
 */
#include "platform/tween/Tweens.h"

#include "platform/app/Engine.h"
#include "platform/object/Transform.h"
#include "platform/tween/TweenSystem.h"

#include <stdexcept>
#include <string>

namespace engine {

using detail::TweenProperty;
using detail::TweenRecord;

namespace {

Vector4 V4(const Vector3& v) {
  return {v.x, v.y, v.z, 0.f};
}

// A newly created record on its way to the caller. The handle carries the serial as well as the
// index, so it stops matching once the record is freed and its index reused.
struct Started {
  TweenSystem& system;
  uint32_t index;
  TweenRecord& record() { return system.At(index); }
  Tween handle() { return Tween(system.IdOf(index)); }
};

// Create throws on a negative or non-finite duration before it takes a record, so a bad call
// leaves nothing behind.
Started StartOn(Transform& transform, TweenProperty property, const Vector4& to, float duration) {
  TweenSystem& s = Engine::Current().Get<TweenSystem>();
  const uint32_t index = s.Create(property, duration);
  TweenRecord& r = s.At(index);
  r.transform = &transform;
  r.to = to;
  TweenSystem::Bind(r.own, &transform);
  r.RefreshBound();
  return {s, index};
}

// The target sits in x whichever axis is meant, and `axis` says where it goes: MoveY(t, 5, 1)
// stores to = (5, 0, 0, 0) and axis 1.
Tween Axis(Transform& t, TweenProperty property, uint8_t axis, float to, float duration) {
  Started s = StartOn(t, property, Vector4(to, 0.f, 0.f, 0.f), duration);
  s.record().axis = axis;
  return s.handle();
}

// Callers run this before they create the record, so a count of 0 throws without leaving a
// half-filled tween active.
void CheckCount(int count, const char* what) {
  if (count < 1)
    throw std::invalid_argument(std::string("tween: ") + what + " must be 1 or more, got " +
                                std::to_string(count));
}

}  // namespace

namespace detail {

// A null target leaves the binding empty, so Kill cannot find the tween through it.
Tween StartValueTween(Object* target, SmallFunction<Vector4()>&& getter, TweenSetter&& setter,
                      const Vector4& end, float duration) {
  TweenSystem& s = Engine::Current().Get<TweenSystem>();
  const uint32_t index = s.Create(TweenProperty::Value, duration);
  TweenRecord& r = s.At(index);
  r.getter = std::move(getter);
  r.setter = std::move(setter);
  r.to = end;
  TweenSystem::Bind(r.own, target);
  r.RefreshBound();
  return Tween(s.IdOf(index));
}

Tween StartNumberTween(float from, float to, float duration, TweenSetter&& setter) {
  TweenSystem& s = Engine::Current().Get<TweenSystem>();
  const uint32_t index = s.Create(TweenProperty::Value, duration);
  TweenRecord& r = s.At(index);
  // The start value is given here instead of read through a getter. Nothing is bound either, so
  // Kill by object matches this tween only through a link set on it later.
  r.fixedStart = true;
  r.from = {from, 0.f, 0.f, 0.f};
  r.to = {to, 0.f, 0.f, 0.f};
  r.setter = std::move(setter);
  return Tween(s.IdOf(index));
}

}  // namespace detail

namespace tween {

Tween Move(Transform& t, const Vector3& to, float duration) {
  return StartOn(t, TweenProperty::Position, V4(to), duration).handle();
}
Tween LocalMove(Transform& t, const Vector3& to, float duration) {
  return StartOn(t, TweenProperty::LocalPosition, V4(to), duration).handle();
}
Tween MoveX(Transform& t, float to, float d) {
  return Axis(t, TweenProperty::PositionAxis, 0, to, d);
}
Tween MoveY(Transform& t, float to, float d) {
  return Axis(t, TweenProperty::PositionAxis, 1, to, d);
}
Tween MoveZ(Transform& t, float to, float d) {
  return Axis(t, TweenProperty::PositionAxis, 2, to, d);
}
Tween LocalMoveX(Transform& t, float to, float d) {
  return Axis(t, TweenProperty::LocalPositionAxis, 0, to, d);
}
Tween LocalMoveY(Transform& t, float to, float d) {
  return Axis(t, TweenProperty::LocalPositionAxis, 1, to, d);
}
Tween LocalMoveZ(Transform& t, float to, float d) {
  return Axis(t, TweenProperty::LocalPositionAxis, 2, to, d);
}

Tween Rotate(Transform& t, const Vector3& eulerDegrees, float duration) {
  return StartOn(t, TweenProperty::Rotation, V4(eulerDegrees), duration).handle();
}
Tween LocalRotate(Transform& t, const Vector3& eulerDegrees, float duration) {
  return StartOn(t, TweenProperty::LocalRotation, V4(eulerDegrees), duration).handle();
}

Tween Scale(Transform& t, const Vector3& to, float duration) {
  return StartOn(t, TweenProperty::LocalScale, V4(to), duration).handle();
}
Tween Scale(Transform& t, float uniform, float duration) {
  return Scale(t, Vector3(uniform), duration);
}

// The target value stays zero, as strength, vibrato and elasticity describe the punch. Elasticity
// is clamped, so 1.5 acts as 1.
Tween PunchScale(Transform& t, const Vector3& strength, float duration, int vibrato,
                 float elasticity) {
  CheckCount(vibrato, "punch vibrato");
  Started s = StartOn(t, TweenProperty::PunchScale, Vector4(0.f), duration);
  s.record().strength = strength;
  s.record().vibrato = vibrato;
  s.record().elasticity = math::Clamp01(elasticity);
  return s.handle();
}

Tween PunchPosition(Transform& t, const Vector3& strength, float duration, int vibrato,
                    float elasticity, bool snapping) {
  CheckCount(vibrato, "punch vibrato");
  Started s = StartOn(t, TweenProperty::PunchPosition, Vector4(0.f), duration);
  s.record().strength = strength;
  s.record().vibrato = vibrato;
  s.record().elasticity = math::Clamp01(elasticity);
  s.record().snapping = snapping;
  return s.handle();
}

Tween Jump(Transform& t, const Vector3& end, float jumpPower, int jumps, float duration,
           bool snapping) {
  CheckCount(jumps, "number of jumps");
  Started s = StartOn(t, TweenProperty::Jump, V4(end), duration);
  s.record().jumpPower = jumpPower;
  // The jump count shares the field that holds the punch count, so its meaning depends on the
  // record's property.
  s.record().vibrato = jumps;
  s.record().snapping = snapping;
  return s.handle();
}

engine::Sequence Sequence() {
  TweenSystem& s = Engine::Current().Get<TweenSystem>();
  const uint32_t index = s.Create(TweenProperty::Sequence, 0.f);
  // Create gives each record the default ease; Linear, which leaves time unbent, replaces it for
  // the sequence.
  s.At(index).ease = StandardCurve(Ease::Linear);
  return engine::Sequence(s.IdOf(index));
}

// A tween of the target inside a sequence of something else is stopped and counted by itself, and
// the sequence stays active.
int Kill(Object* target, bool complete) {
  Engine* engine = Engine::TryCurrent();
  TweenSystem* s = engine ? engine->Find<TweenSystem>() : nullptr;
  return s ? s->KillBoundTo(target, complete) : 0;
}

int KillAll(bool complete) {
  Engine* engine = Engine::TryCurrent();
  TweenSystem* s = engine ? engine->Find<TweenSystem>() : nullptr;
  return s ? s->KillAll(complete) : 0;
}

int ActiveCount() {
  Engine* engine = Engine::TryCurrent();
  TweenSystem* s = engine ? engine->Find<TweenSystem>() : nullptr;
  return s ? s->activeCount() : 0;
}

}  // namespace tween
}  // namespace engine
