// Curve pieces of a path: each segment between two control points as a cubic polynomial, built
// once from the control points (straight lines, or a centripetal Catmull-Rom curve).
#pragma once

#include "platform/math/Math.h"

#include <vector>

namespace engine {

// How a path joins its control points.
//   Linear: straight lines (a polyline).
//   CatmullRom: a smooth curve through every point; centripetal parameterisation (alpha 0.5),
//   which never forms cusps or loops inside a segment, even when points are unevenly spaced.
enum class SplineMode { Linear, CatmullRom };

// p(u) = ((a u + b) u + c) u + d for u in [0, 1].
struct CubicSegment {
  Vector3 a{0.f}, b{0.f}, c{0.f}, d{0.f};

  Vector3 Position(float u) const { return ((a * u + b) * u + c) * u + d; }
  Vector3 Derivative(float u) const { return (3.f * a * u + 2.f * b) * u + c; }
};

// Fills `out` (reusing its storage) with one segment per span: n - 1 for an open path, n for a
// closed one (the last point joins the first). Fewer than two points give no segments.
void BuildSegments(const std::vector<Vector3>& points, bool closed, SplineMode mode,
                   std::vector<CubicSegment>& out);

}  // namespace engine
