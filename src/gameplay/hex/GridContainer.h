// A tile's slot: the truck standing on it, if any, and the orientation test between two tiles.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

class GridContainer : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> activetruck;  // none for an empty slot

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(GridContainer, activetruck));
  }

  // True when obj1's forward axis is within `threshold` degrees of this tile's forward axis or of
  // its reverse: the two roads line up.
  bool IsRotationSame(const engine::GameObject& obj1, float threshold) const;

  // Degrees between two directions; 0 when either is (nearly) zero.
  static float Angle(const engine::Vector3& from, const engine::Vector3& to);
};
