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
  return VectorAxis<RectTransform, Axis, &RectTransform::anchoredPosition,
                    &RectTransform::SetAnchoredPosition>();
}

template <int Axis>
AnimatedFloat SizeDeltaAxis() {
  return VectorAxis<RectTransform, Axis, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta>();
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
