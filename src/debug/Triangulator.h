// Triangulator: cuts a simple 2D polygon, given as its corners in order, into triangles by ear
// clipping. The result is indices into the corner list, three per triangle.
#pragma once

#include "platform/math/Math.h"

#include <cstdint>
#include <vector>

namespace Veltrane::Utility::Triangulator {

class Triangulator {
 public:
  // Keeps its own copy of the corners. Throws std::invalid_argument naming the first corner with
  // a coordinate that is not a finite number (such a corner would make every ear test meaningless).
  explicit Triangulator(std::vector<engine::Vector2> points);

  // Three indices per triangle, in either winding of the input. Fewer than three corners give no
  // triangles; a polygon where no ear turns up within 2 x (corners left) tries in a row
  // (self-intersecting, repeated or collinear corners) stops early and returns the triangles
  // found so far, in the order they were found.
  std::vector<uint32_t> Triangulate() const;

 private:
  // Signed area; positive for counter-clockwise corners (x right, y up).
  float Area() const;
  // Whether the corner at positions u, v, w of the first n entries of V is an ear.
  bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
  // Whether P lies in the triangle A, B, C, edges and corners included.
  static bool InsideTriangle(engine::Vector2 A, engine::Vector2 B, engine::Vector2 C,
                             engine::Vector2 P);

  std::vector<engine::Vector2> m_points;
};

}  // namespace Veltrane::Utility::Triangulator
