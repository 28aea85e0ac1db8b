/*
 * Pairs each component's getter and setter as the two ends of a generic To tween. The component
 * goes in as the tween's first argument, and the returned Tween lets the caller chain further
 * settings such as an ease.
 */
#include "platform/ui/UiTweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine::tween {

Tween AnchorPos(RectTransform& rect, const Vector2& to, float duration, bool snapping) {
  // The lambdas run after this call has returned, so each holds its own copy of the pointer.
  RectTransform* r = &rect;
  return To(
             r, [r] { return r->anchoredPosition(); },
             [r](const Vector2& v) { r->SetAnchoredPosition(v); }, to, duration)
      .SetSnapping(snapping);
}

Tween SizeDelta(RectTransform& rect, const Vector2& to, float duration, bool snapping) {
  RectTransform* r = &rect;
  return To(
             r, [r] { return r->sizeDelta(); }, [r](const Vector2& v) { r->SetSizeDelta(v); }, to,
             duration)
      .SetSnapping(snapping);
}

Tween Fade(CanvasGroup& group, float to, float duration) {
  CanvasGroup* g = &group;
  return To(
      g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration);
}

}  // namespace engine::tween
