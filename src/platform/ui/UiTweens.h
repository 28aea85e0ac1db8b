// Tween shortcuts for UI elements, on the generic getter/setter tweens: a rectangle's anchored
// position and size delta, and a canvas group's alpha. Each tween is bound to its component, so
// it stops silently when the component is destroyed.
//
//   engine::tween::AnchorPos(knob, {40, 0}, 0.4f).SetEase(engine::Ease::InOutBack).SetUpdate(true);
#pragma once

#include "platform/math/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

class CanvasGroup;
class RectTransform;

namespace tween {

Tween AnchorPos(RectTransform& rect, const Vector2& to, float duration, bool snapping = false);
Tween SizeDelta(RectTransform& rect, const Vector2& to, float duration, bool snapping = false);
Tween Fade(CanvasGroup& group, float to, float duration);

}  // namespace tween
}  // namespace engine
