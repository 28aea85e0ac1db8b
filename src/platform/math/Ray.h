// Ray: a half-line from an origin along a unit direction (camera picks, probes).
#pragma once

#include "platform/math/Math.h"

namespace engine {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // unit length when made through the constructor

  Ray() = default;
  // A zero direction stays zero (such a ray hits nothing).
  Ray(const Vector3& o, const Vector3& d)
      : origin(o), direction(glm::length(d) > 0.f ? glm::normalize(d) : Vector3(0)) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
