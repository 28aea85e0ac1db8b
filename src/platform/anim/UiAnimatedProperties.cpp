// Animated properties of the UI canvas: a canvas group's alpha and a rectangle's anchored
// position and size, so clips can fade and slide panels.
#include "platform/anim/AnimatedProperty.h"
#include "platform/data/StaticRegistration.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

template <int Axis>
AnimatedFloat AnchoredPositionAxis() {
  return {[](const Component& c) {
            return static_cast<const RectTransform&>(c).anchoredPosition()[Axis];
          },
          [](Component& c, float v) {
            auto& r = static_cast<RectTransform&>(c);
            Vector2 p = r.anchoredPosition();
            p[Axis] = v;
            r.SetAnchoredPosition(p);
          }};
}

template <int Axis>
AnimatedFloat SizeDeltaAxis() {
  return {[](const Component& c) { return static_cast<const RectTransform&>(c).sizeDelta()[Axis]; },
          [](Component& c, float v) {
            auto& r = static_cast<RectTransform&>(c);
            Vector2 s = r.sizeDelta();
            s[Axis] = v;
            r.SetSizeDelta(s);
          }};
}

ENGINE_AT_STARTUP(RegisterAnimatedFloat(
    "CanvasGroup", "alpha",
    {[](const Component& c) { return static_cast<const CanvasGroup&>(c).alpha(); },
     [](Component& c, float v) { static_cast<CanvasGroup&>(c).SetAlpha(v); }}));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("RectTransform", "anchoredPosition.x",
                                        AnchoredPositionAxis<0>()));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("RectTransform", "anchoredPosition.y",
                                        AnchoredPositionAxis<1>()));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("RectTransform", "sizeDelta.x", SizeDeltaAxis<0>()));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("RectTransform", "sizeDelta.y", SizeDeltaAxis<1>()));

}  // namespace

}  // namespace engine
