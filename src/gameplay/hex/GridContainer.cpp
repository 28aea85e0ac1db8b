/*
 * Compares the forward axes of two objects by the angle between them, taken from their dot
 * product.
 */
#include "gameplay/hex/GridContainer.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kDegenerateLength = 1e-15;
}

float GridContainer::Angle(const engine::Vector3& from, const engine::Vector3& to) {
  const double lengths =
      std::sqrt(static_cast<double>(glm::dot(from, from)) * static_cast<double>(glm::dot(to, to)));
  // Keeps a zero-length direction out of the division below.
  if (lengths < kDegenerateLength) return 0.f;
  // Rounding can push the quotient just past 1 or -1, where acos would give NaN.
  const double cosine = std::clamp(static_cast<double>(glm::dot(from, to)) / lengths, -1.0, 1.0);
  return static_cast<float>(std::acos(cosine) * 180.0 / std::numbers::pi);
}

// With a threshold of 5, axes 178 degrees apart match, being 2 degrees from the reverse.
bool GridContainer::IsRotationSame(const engine::GameObject& obj1, float threshold) const {
  const engine::Vector3 theirs = obj1.transform().forward();
  const engine::Vector3 mine = transform().forward();
  // The same way or exactly the opposite: a road lines up both ways round.
  return Angle(theirs, mine) <= threshold || Angle(theirs, -mine) <= threshold;
}

ENGINE_REGISTER(GridContainer);
