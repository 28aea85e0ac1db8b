#include "platform/spline/SplineCurve.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kCentripetalAlpha = 0.5f;
// Knot spacing for coincident points: keeps the tangent formula finite.
constexpr float kMinKnotSpacing = 1e-4f;

float KnotSpacing(const Vector3& from, const Vector3& to) {
  const float d = std::pow(glm::dot(to - from, to - from), kCentripetalAlpha * 0.5f);
  return d < kMinKnotSpacing ? 1.f : d;
}

// The segment p1 -> p2 of a Catmull-Rom curve with neighbours p0 and p3, as a cubic in u.
CubicSegment CatmullRomSegment(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                               const Vector3& p3) {
  CubicSegment s;
  s.d = p1;
  if (glm::dot(p2 - p1, p2 - p1) < kMinKnotSpacing * kMinKnotSpacing) return s;  // a point
  const float t01 = KnotSpacing(p0, p1);
  const float t12 = KnotSpacing(p1, p2);
  const float t23 = KnotSpacing(p2, p3);
  // Tangents at p1 and p2, scaled to the segment's own parameter range.
  const Vector3 m1 = p2 - p1 + t12 * ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12));
  const Vector3 m2 = p2 - p1 + t12 * ((p3 - p2) / t23 - (p3 - p1) / (t12 + t23));
  s.a = 2.f * (p1 - p2) + m1 + m2;
  s.b = -3.f * (p1 - p2) - m1 - m1 - m2;
  s.c = m1;
  return s;
}

}  // namespace

void BuildSegments(const std::vector<Vector3>& points, bool closed, SplineMode mode,
                   std::vector<CubicSegment>& out) {
  out.clear();
  const int n = static_cast<int>(points.size());
  if (n < 2) return;
  const int count = closed ? n : n - 1;
  out.reserve(static_cast<size_t>(count));
  auto at = [&](int i) -> Vector3 {
    if (closed) return points[static_cast<size_t>(((i % n) + n) % n)];
    // Open ends: mirror the neighbour so the curve leaves the end point straight.
    if (i < 0) return 2.f * points[0] - points[1];
    if (i >= n)
      return 2.f * points[static_cast<size_t>(n - 1)] - points[static_cast<size_t>(n - 2)];
    return points[static_cast<size_t>(i)];
  };
  for (int i = 0; i < count; ++i) {
    const Vector3 p1 = at(i);
    const Vector3 p2 = at(i + 1);
    if (mode == SplineMode::Linear) {
      CubicSegment s;
      s.c = p2 - p1;
      s.d = p1;
      out.push_back(s);
    } else {
      out.push_back(CatmullRomSegment(at(i - 1), p1, p2, at(i + 2)));
    }
  }
}

}  // namespace engine
