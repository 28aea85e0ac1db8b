/*
 * Turns one finger's press, drag and release into hold events carrying a stick vector. Initialize
 * must run first, since it takes the surface size that converts screen pixels to canvas units. A
 * press fixes startPoint, each drag measures the finger's offset from it, and the release zeroes
 * the input. finger_ ties the three together, and Raise sends each result through the shared
 * axisArgs.
 */
#include "input/Joystick.h"

#include "core/events/EventRunner.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"
#include "services/ZkMathf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Veltrane::InputSystem {

using Managers::Events::EventRunner;
using Managers::Events::Vector3Args;

void Joystick::Initialize() {
  engine::CanvasGroup& base = engine::Required(background, *this, "background");
  // Written as a negated range test so that NaN, which fails every comparison, is caught too. A
  // range of 300 becomes 200, while -5 and NaN become 0.
  if (!(handlerRange >= 0.f && handlerRange <= kMaxHandlerRange)) {
    const float kept =
        std::isnan(handlerRange) ? 0.f : std::clamp(handlerRange, 0.f, kMaxHandlerRange);
    char why[160];
    std::snprintf(why, sizeof why, "handlerRange %g is outside 0 .. %g; %g is used",
                  static_cast<double>(handlerRange), static_cast<double>(kMaxHandlerRange),
                  static_cast<double>(kept));
    engine::log::Warn("Joystick on '" + gameObject().name() + "': " + why);
    handlerRange = kept;
  }
  if (!showGraphics) base.SetAlpha(0.f);
  if (isAnimated()) base.transform().SetLocalScale({0, 0, 0});
  rectTransform = &engine::RequireRect(gameObject());
  inputArea = &SurfaceImage();
  rectSize = rectTransform->size();
  sizedForScreen_ = engine::Screen::version();
}

void Joystick::RefreshRectSize() {
  if (sizedForScreen_ == engine::Screen::version() || !rectTransform) return;
  rectSize = rectTransform->size();
  sizedForScreen_ = engine::Screen::version();
}

void Joystick::SetInput(bool enabled) {
  SurfaceImage().SetRaycastTarget(enabled);
  if (!enabled) {
    SetJoystickVisibility(false);
    // Forgetting the finger frees the stick for a new press; further events from the old finger no
    // longer match and are ignored.
    finger_ = kNoFinger;
  }
}

engine::Vector2 Joystick::ScreenPosToCanvasPos(engine::Vector2 position) const {
  using Veltrane::Utility::ZkMathf;
  const auto width = static_cast<float>(engine::Screen::width());
  const auto height = static_cast<float>(engine::Screen::height());
  return {ZkMathf::Remap(position.x, 0.f, width, 0.f, rectSize.x),
          ZkMathf::Remap(position.y, 0.f, height, 0.f, rectSize.y)};
}

void Joystick::UpdateBackgroundPosition() {
  // Moves the origin from the surface's corner to its middle: on a surface 540 units wide, a
  // startPoint x of 135 gives -135.
  backgroundPosition = startPoint - rectSize * 0.5f;
  engine::Required(background, *this, "background")
      .transform()
      .SetLocalPosition({backgroundPosition, 0.f});
}

// Receivers get a pointer to the one shared record, so its values hold only until the next raise.
void Joystick::Raise(void (*raiser)(Vector3Args*), engine::Vector2 value) {
  axisArgs.x = value.x;
  axisArgs.y = value.y;
  axisArgs.z = 0.f;
  raiser(&axisArgs);
}

void Joystick::OnPointerDown(engine::PointerEventData& eventData) {
  if (held()) return;
  finger_ = eventData.pointerId;
  eventData.useDragThreshold = false;  // the knob follows from the first movement
  // Must precede the conversion below, which scales by rectSize.
  RefreshRectSize();
  startPoint = ScreenPosToCanvasPos(eventData.position);
  UpdateBackgroundPosition();
  engine::Required(handler, *this, "handler").SetLocalPosition({0, 0, 0});
  SetJoystickVisibility(true);
  Raise(&EventRunner::HoldStart, inputData);
}

void Joystick::OnDrag(engine::PointerEventData& eventData) {
  if (eventData.pointerId != finger_) return;
  handlerPoint = ScreenPosToCanvasPos(eventData.position);
  engine::Vector2 offset = handlerPoint - startPoint;
  const float distance = glm::length(offset);
  if (distance > handlerRange) {
    // With a range of 75 and the finger 100 units to the right, the offset shrinks from 100 to 75
    // and the input is 1; a moveable centre shifts 25 to the right. The distance cannot be zero
    // here, as it exceeds a range that is at least 0.
    offset *= handlerRange / distance;
    // The centre is pulled along so that the finger stays at the rim.
    if (moveable) {
      startPoint = handlerPoint - offset;
      UpdateBackgroundPosition();
    }
  }
  engine::Required(handler, *this, "handler").SetLocalPosition({offset, 0.f});
  // A range of 0 is allowed, and dividing by it would give NaN, so the input then stays centred.
  inputData = handlerRange > 0.f ? offset / handlerRange : engine::Vector2(0, 0);
  Raise(&EventRunner::Stationary, inputData);
}

void Joystick::OnPointerUp(engine::PointerEventData& eventData) {
  if (eventData.pointerId != finger_) return;
  finger_ = kNoFinger;
  SetJoystickVisibility(false);
  // Cleared before the raise, so HoldFinish carries a centred stick.
  inputData = {0, 0};
  Raise(&EventRunner::HoldFinish, inputData);
}

void Joystick::SetJoystickVisibility(bool isVisible) {
  if (!showGraphics) return;
  engine::CanvasGroup& base = engine::Required(background, *this, "background");
  if (!animated) {
    base.gameObject().SetActive(isVisible);
    return;
  }
  // A show still running when the finger lifts is stopped first; otherwise two sequences would
  // drive the same alpha and scale.
  joystickSequence.Kill(false);
  const float target = isVisible ? 1.f : 0.f;
  joystickSequence = engine::tween::Sequence()
                         .Append(engine::tween::Fade(base, target, showDuration))
                         .Join(engine::tween::Scale(base.transform(), target, showDuration)
                                   .SetEase(isVisible ? showEase : hideEase, overShoot))
                         .SetUpdate(true);
}

}  // namespace Veltrane::InputSystem

ENGINE_REGISTER(Veltrane::InputSystem::Joystick);
