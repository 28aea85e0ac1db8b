// BumperCheck: a short-range probe at one end of a car. The way is clear unless one of its rays
// meets a car within range; walls and other colliders never block a probe.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

#include <vector>

class BumperCheck : public engine::Behaviour {
 public:
  static constexpr float kDefaultRange = 0.5f;

  float range = kDefaultRange;                         // length of each probe ray
  std::vector<engine::Ref<engine::Transform>> rayPos;  // ray origins, each cast along its forward

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(BumperCheck, range));
    f(ENGINE_FIELD(BumperCheck, rayPos));
  }

  // True when no ray, tried in order, has a car as its nearest hit within `range` on the default
  // ray-cast layers. No origins: true.
  bool Check() const;
};
