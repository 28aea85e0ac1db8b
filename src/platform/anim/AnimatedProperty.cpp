/*
 * Keeps one table that maps a component type and property name to a getter and setter, and fills
 * it with the transform's axes. An animator looks a pair up when it enters a state, then writes
 * through it on later frames without searching again.
 */
#include "platform/anim/AnimatedProperty.h"

#include "platform/data/StaticRegistration.h"
#include "platform/object/Transform.h"

#include <memory>
#include <vector>

namespace engine {

namespace {

// Type and property together are the key; registration keeps each pair to one row.
struct Entry {
  std::string type;
  std::string property;
  AnimatedFloat access;
};

// The local static is built on first use, so a startup registration finds the table ready whatever
// order the source files initialise in.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

// The axis is a template argument because the accessors are plain function pointers, which cannot
// carry a captured index.
template <int Axis>
AnimatedFloat LocalPositionAxis() {
  return VectorAxis<Transform, Axis, &Transform::localPosition, &Transform::SetLocalPosition>();
}

template <int Axis>
AnimatedFloat LocalScaleAxis() {
  return VectorAxis<Transform, Axis, &Transform::localScale, &Transform::SetLocalScale>();
}

// A turn about one local axis (a limb swinging at its joint). The other two angles are read back
// from the rotation, so a clip turns each transform about one axis, or by small angles.
template <int Axis>
AnimatedFloat LocalEulerAxis() {
  return VectorAxis<Transform, Axis, &Transform::localEulerAngles,
                    &Transform::SetLocalEulerAngles>();
}

ENGINE_AT_STARTUP(RegisterAnimatedFloat("Transform", "localPosition.x", LocalPositionAxis<0>()));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("Transform", "localPosition.y", LocalPositionAxis<1>()));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("Transform", "localPosition.z", LocalPositionAxis<2>()));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("Transform", "localScale.x", LocalScaleAxis<0>()));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("Transform", "localScale.y", LocalScaleAxis<1>()));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("Transform", "localScale.z", LocalScaleAxis<2>()));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("Transform", "localEulerAngles.x", LocalEulerAxis<0>()));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("Transform", "localEulerAngles.y", LocalEulerAxis<1>()));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("Transform", "localEulerAngles.z", LocalEulerAxis<2>()));

}  // namespace

bool RegisterAnimatedFloat(std::string componentType, std::string property, AnimatedFloat access) {
  for (Entry& e : Entries())
    if (e.type == componentType && e.property == property) {
      // Replaced in place, so a pointer to this accessor handed out earlier sees the new
      // functions.
      e.access = access;
      return true;
    }
  Entries().push_back({std::move(componentType), std::move(property), access});
  return true;
}

// Both names must match exactly, including case: "transform" does not find "Transform".
const AnimatedFloat* FindAnimatedFloat(std::string_view componentType, std::string_view property) {
  for (const Entry& e : Entries())
    if (e.type == componentType && e.property == property) return &e.access;
  return nullptr;
}

}  // namespace engine
