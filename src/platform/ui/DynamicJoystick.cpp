/*
 * Turns presses, drags and releases into a stick vector no longer than 1. A press shows the base
 * centred on the pointer and runs the drag code at once, which measures the pointer against the
 * base, moves the base if needed and stores the result in input_. Horizontal() and Vertical() read
 * input_ and apply snapping at each call. Awakening, disabling and release share one reset that
 * zeroes the input and hides the base.
 */
#include "platform/ui/DynamicJoystick.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER(DynamicJoystick);

namespace {
// Snapping: the stick counts as pointing along an axis within this angle of it (degrees).
constexpr float kSnapHalfSector = 22.5f;

float AngleFromUp(Vector2 v) {
  // The result runs from 0 (up) to 180 (down); left and right give the same angle.
  const float len = glm::length(v);
  if (len <= 0.f) return 0.f;
  // Rounding can push the ratio just past 1, where acos would return NaN.
  return glm::degrees(std::acos(std::clamp(v.y / len, -1.f, 1.f)));
}

// Uses the middle of the rectangle, not the transform's position, which is the pivot and may lie
// off-centre.
Vector3 WorldCenter(const RectTransform& r) {
  const Rect local = r.rect();
  const Vector2 c = local.center();
  return r.transform().TransformPoint({c.x, c.y, 0});
}
}  // namespace

void DynamicJoystick::EngineAwake() {
  Behaviour::EngineAwake();
  Reset();
}

void DynamicJoystick::EngineDisable() {
  Reset();
  Behaviour::EngineDisable();
}

void DynamicJoystick::Reset() {
  input_ = {0, 0};
  if (RectTransform* h = handle.get()) h->SetAnchoredPosition({0, 0});
  if (RectTransform* b = background.get()) b->gameObject().SetActive(false);
}

void DynamicJoystick::OnPointerDown(PointerEventData& eventData) {
  eventData.useDragThreshold = false;  // the knob follows from the first movement
  if (RectTransform* b = background.get()) {
    // Centre the base under the finger.
    b->gameObject().SetActive(true);
    MoveBackgroundBy(eventData.position - Vector2(WorldCenter(*b)));
  }
  OnDrag(eventData);
}

void DynamicJoystick::MoveBackgroundBy(Vector2 worldDelta) {
  RectTransform* b = background.get();
  if (!b) return;
  Transform& t = b->transform();
  t.SetPosition(t.position() + Vector3(worldDelta, 0));
}

void DynamicJoystick::OnDrag(PointerEventData& eventData) {
  RectTransform* b = background.get();
  if (!b) return;
  // Dividing by the scaled radius makes 1 the rim: size 200 at scale 2 gives radius 200, so a
  // pointer 100 to the right reads 0.5.
  const Vector2 radius = b->size() * 0.5f * Vector2(b->transform().lossyScale());
  if (radius.x <= 0.f || radius.y <= 0.f) return;
  Vector2 in = (eventData.position - Vector2(WorldCenter(*b))) / radius;
  if (axisOptions == AxisOptions::Horizontal) in.y = 0;
  if (axisOptions == AxisOptions::Vertical) in.x = 0;

  const float length = glm::length(in);
  // With a threshold of 1 and a length of 1.5 the base moves half a radius. A locked axis is
  // already zero here, so the base does not slide along it.
  if (length > moveThreshold && length > 0.f) {
    // Drag the base so the finger stays at the threshold's distance.
    MoveBackgroundBy(in / length * (length - moveThreshold) * radius);
  }
  // Input past the dead zone is not rescaled: with 0.2, a length of 0.21 reads as 0.21.
  if (length <= deadZone)
    in = {0, 0};
  else if (length > 1.f)
    in /= length;
  input_ = in;

  if (RectTransform* h = handle.get())
    h->SetAnchoredPosition(input_ * (b->size() * 0.5f) * handleRange);
}

void DynamicJoystick::OnPointerUp(PointerEventData&) {
  Reset();
}

float DynamicJoystick::Snap(float value, bool horizontal) const {
  if (value == 0.f) return 0.f;
  if (axisOptions == AxisOptions::Both) {
    // The angle comes from the whole vector, so one axis can silence the other: (0.3, 0.9) lies
    // about 18 degrees from up and snaps to (0, 1), while (0.6, 0.6) snaps to (1, 1).
    const float angle = AngleFromUp(input_);
    if (horizontal && (angle < kSnapHalfSector || angle > 180.f - kSnapHalfSector)) return 0.f;
    if (!horizontal && angle > 90.f - kSnapHalfSector && angle < 90.f + kSnapHalfSector) return 0.f;
  }
  return value > 0.f ? 1.f : -1.f;
}

float DynamicJoystick::Horizontal() const {
  return snapX ? Snap(input_.x, true) : input_.x;
}
float DynamicJoystick::Vertical() const {
  return snapY ? Snap(input_.y, false) : input_.y;
}

}  // namespace engine
