// Slider: a value between a minimum and a maximum, set by pressing or dragging along its
// rectangle (or its handle's track). The value is always clamped, and rounded when whole numbers
// are asked for; the fill and handle rectangles follow it, and the value-changed event gets it.
#pragma once

#include "platform/data/DataEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENGINE_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // Changing a bound re-clamps the value (set the maximum before a value above the old one).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as 0..1 between the bounds (0 when they are equal).
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d);
  DataEvent& onValueChanged() { return onValueChanged_; }

  const Ref<RectTransform>& fillRect() const { return fillRect_; }
  const Ref<RectTransform>& handleRect() const { return handleRect_; }
  void SetFillRect(RectTransform* r);
  void SetHandleRect(RectTransform* r);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

  template <class F>
  static void Describe(F& f) {
    Selectable::Describe(f);
    f("minValue", &Slider::minValue_);
    f("maxValue", &Slider::maxValue_);
    f("wholeNumbers", &Slider::wholeNumbers_);
    f("value", &Slider::value_);
    f("direction", &Slider::direction_);
    f("fillRect", &Slider::fillRect_);
    f("handleRect", &Slider::handleRect_);
    f("onValueChanged", &Slider::onValueChanged_);
  }

 protected:
  void EngineAwake() override;

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vector2 screenPoint);
  bool vertical() const;
  bool reversed() const;

  float minValue_ = 0.f;
  float maxValue_ = 1.f;
  bool wholeNumbers_ = false;
  float value_ = 0.f;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  DataEvent onValueChanged_;
};

}  // namespace engine
