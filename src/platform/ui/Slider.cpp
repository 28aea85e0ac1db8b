/*
 * Maps a pointer position along a track to a value, and the value back to anchors of the fill and
 * handle rectangles. Pointer events reach Set through SetFromPointer and SetNormalizedValue, and
 * the value, bound and rounding setters end there too. The two mappings both depend on vertical()
 * and reversed(), so a change to one direction rule must suit both.
 */
#include "platform/ui/Slider.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(Slider);

void Slider::EngineAwake() {
  Selectable::EngineAwake();
  // A loaded value may lie outside the bounds; it is corrected here without raising the event.
  value_ = Clamped(value_);
  UpdateVisuals();
}

float Slider::Clamped(float v) const {
  // NaN and both infinities become the minimum, so positive infinity does not select the maximum.
  if (!std::isfinite(v)) v = minValue_;
  // std::clamp requires ordered bounds, hence the sorting in case minValue_ exceeds maxValue_.
  v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  const float next = Clamped(v);
  if (next == value_) {
    // An equal value can still need redrawing after a bound changed: with a minimum of 0, raising
    // the maximum from 10 to 20 moves a value of 5 from 0.5 to 0.25.
    UpdateVisuals();
    return;
  }
  value_ = next;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  if (maxValue_ == minValue_) return 0.f;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.f, 1.f));
}

void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
  fillRect_ = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handleRect_ = r;
  UpdateVisuals();
}

bool Slider::vertical() const {
  return direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
}
bool Slider::reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
  const int axis = vertical() ? 1 : 0;
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect_.get()) {
    // The fill stretches from the start edge to the value.
    Vector2 min = fill->anchorMin(), max = fill->anchorMax();
    // A reversed fill grows from the far edge: at t = 0.3 it spans 0.7 to 1 instead of 0 to 0.3.
    min[axis] = reversed() ? 1.f - t : 0.f;
    max[axis] = reversed() ? 1.f : t;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vector2 min = handle->anchorMin(), max = handle->anchorMax();
    min[axis] = max[axis] = reversed() ? 1.f - t : t;
    handle->SetAnchors(min, max);
  }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
  // The track is the handle's parent when there is a handle, else the fill's, else the slider.
  const RectTransform* track = nullptr;
  if (RectTransform* h = handleRect_.get()) track = h->parentRect();
  if (!track)
    if (RectTransform* f = fillRect_.get()) track = f->parentRect();
  if (!track) track = RectOf(gameObject());
  if (!track) return;
  const Rect r = track->rect();
  const int axis = vertical() ? 1 : 0;
  const float length = axis ? r.height : r.width;
  // A track without length gives no fraction, so the value stays as it was.
  if (length <= 0) return;
  const Vector2 local = track->WorldToLocalPoint(screenPoint);
  // The rectangle is relative to its pivot: at width 200 with a centred pivot r.x is -100, so
  // local x 50 gives 150 / 200 = 0.75.
  float t = ((axis ? local.y - r.y : local.x - r.x)) / length;
  if (reversed()) t = 1.f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  // Runs before the check, so the press is tracked even while the slider is not interactable.
  Selectable::OnPointerDown(eventData);
  if (!IsInteractable()) return;
  eventData.useDragThreshold = false;  // follow the finger from the first movement
  SetFromPointer(eventData.position);
}

void Slider::OnBeginDrag(PointerEventData& eventData) {
  if (IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (IsInteractable()) SetFromPointer(eventData.position);
}

}  // namespace engine
