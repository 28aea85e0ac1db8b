/*
 * Treats boxes as rectangles in the x-z plane with a separate height interval, so heights are
 * settled first and the rest is plane geometry. The overlap test looks for an axis that separates
 * the rectangles, and the ray test clips the ray against the box's two pairs of sides. Directions
 * must be unit vectors for projections and ray distances to be in world units.
 */
#include "cars/FlatGeometry.h"

#include <algorithm>
#include <cmath>

namespace cartools {
namespace {

constexpr float kContactDepth = 1e-3f;

Point2 Right(Point2 forward) {
  return {forward.z, -forward.x};
}

float Dot(Point2 a, Point2 b) {
  return a.x * b.x + a.z * b.z;
}

// Half the box's extent when projected on a unit axis.
float Radius(const FlatBox& b, Point2 axis) {
  return b.halfAlong * std::fabs(Dot(b.forward, axis)) +
         b.halfAcross * std::fabs(Dot(Right(b.forward), axis));
}

bool SeparatedOn(const FlatBox& a, const FlatBox& b, Point2 axis) {
  const Point2 d{b.centre.x - a.centre.x, b.centre.z - a.centre.z};
  return std::fabs(Dot(d, axis)) >= Radius(a, axis) + Radius(b, axis) - kContactDepth;
}

}  // namespace

bool Overlaps(const FlatBox& a, const FlatBox& b) {
  if (std::min(a.top, b.top) - std::max(a.bottom, b.bottom) <= kContactDepth) return false;
  // For two rectangles the side directions of both are enough: if none of these four separates
  // them, they overlap.
  for (Point2 axis : {a.forward, Right(a.forward), b.forward, Right(b.forward)})
    if (SeparatedOn(a, b, axis)) return false;
  return true;
}

float RayHit(const ProbeRay& ray, const FlatBox& box) {
  if (ray.height <= box.bottom || ray.height >= box.top) return -1;
  const Point2 d{ray.origin.x - box.centre.x, ray.origin.z - box.centre.z};
  const Point2 axes[2] = {box.forward, Right(box.forward)};
  const float halves[2] = {box.halfAlong, box.halfAcross};
  float enter = -INFINITY, leave = INFINITY;
  for (int i = 0; i < 2; ++i) {
    const float o = Dot(d, axes[i]);
    const float v = Dot(ray.direction, axes[i]);
    if (std::fabs(v) < 1e-9f) {
      if (std::fabs(o) >= halves[i]) return -1;
      continue;
    }
    // The ray crosses both faces of this pair. With the centre 3 ahead and a half extent of 1, o
    // is -3 and v is 1, so it enters at 2 and leaves at 4.
    float t0 = (-halves[i] - o) / v, t1 = (halves[i] - o) / v;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  if (enter > leave || enter <= 0 || enter > ray.range) return -1;
  return enter;
}

FlatBox SweptAlong(const FlatBox& footprint, Point2 from, Point2 to) {
  const float dx = to.x - from.x, dz = to.z - from.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  FlatBox swept = footprint;
  swept.centre = {(from.x + to.x) / 2, (from.z + to.z) / 2};
  // A slide of no length has no direction, so the footprint's own is kept.
  if (length > 0) swept.forward = {dx / length, dz / length};
  swept.halfAlong = footprint.halfAlong + length / 2;
  return swept;
}

}  // namespace cartools
