// Joystick: an on-screen stick that appears under the finger. The knob follows the finger within
// `handlerRange` canvas units of the centre (the centre is dragged along behind the finger when
// `moveable`); every drag step raises OnStationary with the knob's offset over the range, each
// component in -1..1. Showing and hiding either switch the base or fade and scale it.
#pragma once

#include "core/events/EventArgs.h"
#include "input/InputControl.h"
#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>

namespace Veltrane::InputSystem {

class Joystick : public InputControl,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
 public:
  static constexpr float kMaxHandlerRange = 200.f;  // the largest range level data may set

  float handlerRange = 75.f;                    // canvas units, 0 .. kMaxHandlerRange
  engine::Ref<engine::CanvasGroup> background;  // the base graphic (alpha and scale animate)
  engine::Ref<engine::Transform> handler;       // the knob, a child of the base
  bool moveable = false;     // the base follows a finger dragged beyond the range
  bool showGraphics = true;  // drawn at all
  bool animated = true;      // showing and hiding fade and scale rather than switch
  float showDuration = 2.f;  // seconds, of each show and hide animation
  engine::Ease showEase = engine::Ease::OutBack;
  engine::Ease hideEase = engine::Ease::InBack;
  float overShoot = engine::kBackOvershoot;  // of both easings
  engine::Vector2 startPoint{0, 0};          // the centre, in canvas units
  engine::Vector2 inputData{0, 0};           // the current input, each component in -1..1
  engine::Vector2 handlerPoint{0, 0};        // the finger, in canvas units
  engine::Vector2 backgroundPosition{0, 0};  // the base's local position
  engine::Vector2 rectSize{0,
                           0};  // the surface's size, taken at Initialize and after a screen change
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Image> inputArea;  // the hit area for presses
  engine::Sequence joystickSequence;     // the running show or hide animation
  // One record for every raise, so a drag allocates nothing.
  Managers::Events::Vector3Args axisArgs;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(Joystick, handlerRange));
    f(ENGINE_FIELD(Joystick, background));
    f(ENGINE_FIELD(Joystick, handler));
    f(ENGINE_FIELD(Joystick, moveable));
    f(ENGINE_FIELD(Joystick, showGraphics));
    f(ENGINE_FIELD(Joystick, animated));
    f(ENGINE_FIELD(Joystick, showDuration));
    f(ENGINE_FIELD(Joystick, showEase));
    f(ENGINE_FIELD(Joystick, hideEase));
    f(ENGINE_FIELD(Joystick, overShoot));
  }

  bool isAnimated() const { return showGraphics && animated; }

  void Initialize() override;
  void SetInput(bool enabled) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void SetJoystickVisibility(bool isVisible);

  bool held() const { return finger_ != kNoFinger; }

 private:
  static constexpr int kNoFinger = -1000;

  void UpdateBackgroundPosition();
  // Takes the surface's size again when the screen changed since it was taken (a rotation, a
  // resized window), so finger positions keep mapping onto the canvas.
  void RefreshRectSize();
  engine::Vector2 ScreenPosToCanvasPos(engine::Vector2 position) const;
  void Raise(void (*raiser)(Managers::Events::Vector3Args*), engine::Vector2 value);

  // The finger that holds the stick; other fingers on the surface are ignored until it lifts.
  int finger_ = kNoFinger;
  uint64_t sizedForScreen_ = 0;  // the screen version rectSize was taken on
};

}  // namespace Veltrane::InputSystem
