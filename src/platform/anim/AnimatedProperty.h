// Animated properties: named floats of a component that animation clips may drive, registered once
// per component type ("Transform" "localScale.x", "CanvasGroup" "alpha"). Transform's position,
// scale and Euler-angle axes are built in; other facilities register their own.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Component;

struct AnimatedFloat {
  float (*get)(const Component&);
  void (*set)(Component&, float);
};

// Registers (or replaces) a property; the functions receive a component of `componentType`.
bool RegisterAnimatedFloat(std::string componentType, std::string property, AnimatedFloat access);
// Null when the type has no such property.
const AnimatedFloat* FindAnimatedFloat(std::string_view componentType, std::string_view property);

// One axis of a vector property of C as an animated float: reads (c.*Get)()[Axis]; writes the
// vector back through Set with only that axis changed.
//   VectorAxis<Transform, 0, &Transform::localScale, &Transform::SetLocalScale>()
template <class C, int Axis, auto Get, auto Set>
AnimatedFloat VectorAxis() {
  return {[](const Component& c) { return (static_cast<const C&>(c).*Get)()[Axis]; },
          [](Component& c, float v) {
            C& owner = static_cast<C&>(c);
            auto value = (owner.*Get)();
            value[Axis] = v;
            (owner.*Set)(value);
          }};
}

}  // namespace engine
