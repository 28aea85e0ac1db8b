#include "platform/anim/AnimatedProperty.h"

#include "platform/data/StaticRegistration.h"
#include "platform/object/Transform.h"

#include <memory>
#include <vector>

namespace engine {

namespace {

struct Entry {
  std::string type;
  std::string property;
  AnimatedFloat access;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

template <int Axis>
AnimatedFloat LocalPositionAxis() {
  return VectorAxis<Transform, Axis, &Transform::localPosition, &Transform::SetLocalPosition>();
}

template <int Axis>
AnimatedFloat LocalScaleAxis() {
  return VectorAxis<Transform, Axis, &Transform::localScale, &Transform::SetLocalScale>();
}

ENGINE_AT_STARTUP(RegisterAnimatedFloat("Transform", "localPosition.x", LocalPositionAxis<0>()));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("Transform", "localPosition.y", LocalPositionAxis<1>()));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("Transform", "localPosition.z", LocalPositionAxis<2>()));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("Transform", "localScale.x", LocalScaleAxis<0>()));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("Transform", "localScale.y", LocalScaleAxis<1>()));
ENGINE_AT_STARTUP(RegisterAnimatedFloat("Transform", "localScale.z", LocalScaleAxis<2>()));

}  // namespace

bool RegisterAnimatedFloat(std::string componentType, std::string property, AnimatedFloat access) {
  for (Entry& e : Entries())
    if (e.type == componentType && e.property == property) {
      e.access = access;
      return true;
    }
  Entries().push_back({std::move(componentType), std::move(property), access});
  return true;
}

const AnimatedFloat* FindAnimatedFloat(std::string_view componentType, std::string_view property) {
  for (const Entry& e : Entries())
    if (e.type == componentType && e.property == property) return &e.access;
  return nullptr;
}

}  // namespace engine
