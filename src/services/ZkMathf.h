// Math helpers: a clamped range remap and a closest-object search.
#pragma once

#include "platform/math/Math.h"
#include "platform/object/Transform.h"

#include <stdexcept>
#include <vector>

namespace Veltrane::Utility {

class ZkMathf {
 public:
  // Maps `currentValue` from [x1, y1] (either direction) onto [x2, y2], clamped to that range.
  static float Remap(float currentValue, float x1, float y1, float x2, float y2) {
    float t = 0.f;
    if (x1 != y1) {
      t = (currentValue - x1) / (y1 - x1);
      t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    }
    return x2 + (y2 - x2) * t;
  }

  // The component whose object is nearest `position`; of equal distances the earliest wins.
  template <class T>
  static T* FindClosest(const engine::Vector3& position, const std::vector<T*>& objects) {
    if (objects.empty()) throw std::invalid_argument("FindClosest: the list is empty");
    size_t best = 0;
    float bestDistance = glm::distance(position, objects[0]->transform().position());
    for (size_t i = 1; i < objects.size(); ++i) {
      const float d = glm::distance(position, objects[i]->transform().position());
      if (d < bestDistance) {
        best = i;
        bestDistance = d;
      }
    }
    return objects[best];
  }
};

}  // namespace Veltrane::Utility
