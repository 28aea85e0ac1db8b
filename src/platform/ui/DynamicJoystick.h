// DynamicJoystick: an on-screen stick for character movement. Its object is the touch area (a
// rectangle with a raycast-target image); the stick's base appears under the finger at each
// press, the knob follows the finger within its range, and the base is dragged along when the
// finger goes beyond the move threshold. Horizontal() and Vertical() report -1..1, zero inside
// the dead zone, optionally snapped to the axes (-1, 0 or 1).
#pragma once

#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace engine {

enum class AxisOptions { Both, Horizontal, Vertical };
ENGINE_ENUM(AxisOptions, Both, Horizontal, Vertical)

class DynamicJoystick final : public Behaviour,
                              public IPointerDownHandler,
                              public IDragHandler,
                              public IPointerUpHandler {
 public:
  // How far the knob travels, as a share of the base's radius.
  float handleRange = 1.f;
  // Input below this length (0..1) reads as zero.
  float deadZone = 0.f;
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
  // Beyond this many base radii from the centre the base follows the finger.
  float moveThreshold = 1.f;
  Ref<RectTransform> background;  // the base, a child of the touch area
  Ref<RectTransform> handle;      // the knob, a child of the base, anchored at its centre

  float Horizontal() const;
  float Vertical() const;
  Vector2 Direction() const { return {Horizontal(), Vertical()}; }
  // The raw input before snapping.
  Vector2 input() const { return input_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(DynamicJoystick, handleRange));
    f(ENGINE_FIELD(DynamicJoystick, deadZone));
    f(ENGINE_FIELD(DynamicJoystick, axisOptions));
    f(ENGINE_FIELD(DynamicJoystick, snapX));
    f(ENGINE_FIELD(DynamicJoystick, snapY));
    f(ENGINE_FIELD(DynamicJoystick, moveThreshold));
    f(ENGINE_FIELD(DynamicJoystick, background));
    f(ENGINE_FIELD(DynamicJoystick, handle));
  }

 protected:
  void EngineAwake() override;
  void EngineDisable() override;

 private:
  float Snap(float value, bool horizontal) const;
  void Reset();
  void MoveBackgroundBy(Vector2 worldDelta);

  Vector2 input_{0, 0};
};

}  // namespace engine
