// SwerveInput: a touch area that reports how far the finger moved: every drag step raises
// OnStationary with the step in pixels times `sensitivity`, which level data gives per screen
// width (a step across the whole screen reports `sensitivity`).
#pragma once

#include "core/events/EventArgs.h"
#include "input/InputControl.h"
#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"

namespace Veltrane::InputSystem {

class SwerveInput : public InputControl,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
 public:
  // Per screen width in level data; per pixel once Initialize has divided it by the width (and
  // kept per pixel of the current width when the screen's width changes).
  float sensitivity = 1.f;
  engine::Vector3 lastPosition{0, 0, 0};  // the finger's last position, screen pixels
  // One record for every raise, so a drag allocates nothing.
  Managers::Events::Vector3Args axisArgs;
  engine::Ref<engine::Image> inputArea;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(SwerveInput, sensitivity));
  }

  // Divides `sensitivity` by the screen width: it must run once.
  void Initialize() override;
  void SetInput(bool enabled) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  bool held() const { return finger_ != kNoFinger; }

 private:
  static constexpr int kNoFinger = -1000;
  // The finger that swerves; other fingers on the area are ignored until it lifts.
  int finger_ = kNoFinger;
  bool initialized_ = false;
  float dividedByWidth_ = 0.f;  // the screen width `sensitivity` is per pixel of
};

}  // namespace Veltrane::InputSystem
