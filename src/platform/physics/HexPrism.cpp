/*
 * Computes the corners of a hexagonal prism, the bottom ring first and then the top, each in steps
 * of 60 degrees.
 */
#include "platform/physics/HexPrism.h"

#include <stdexcept>
#include <string>

namespace engine {

std::vector<Vector3> HexPrismPoints(float radius, float height, HexOrientation orientation) {
  if (!(radius >= 0.f) || !(height >= 0.f))
    throw std::invalid_argument("HexPrismPoints: radius " + std::to_string(radius) +
                                " and height " + std::to_string(height) + " must not be negative");
  const float start = orientation == HexOrientation::FlatTop ? 0.f : 30.f;
  std::vector<Vector3> points;
  points.reserve(12);
  for (float y : {-0.5f * height, 0.5f * height})
    for (int i = 0; i < 6; ++i) {
      // For radius 2 and i = 1, a flat top gives 60 degrees and x = 1, z = 1.73; a pointy top
      // gives 90 degrees, on the Z axis.
      const float a = (start + 60.f * static_cast<float>(i)) * math::kDeg2Rad;
      points.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
  return points;
}

}  // namespace engine
