// Overlap and ray tests for upright boxes on the flat board.
#pragma once

#include "cars/CarLevelModel.h"

namespace cartools {

// True when the two boxes share a volume deeper than a hair (touching faces do not count).
bool Overlaps(const FlatBox& a, const FlatBox& b);

// Distance along the ray to the box's surface, or a negative value when the ray misses it within
// its range or starts inside it (a ray starting inside a collider does not hit that collider).
float RayHit(const ProbeRay& ray, const FlatBox& box);

// The region a box covers while its centre slides from `from` to `to` along a straight line,
// facing that way.
FlatBox SweptAlong(const FlatBox& footprint, Point2 from, Point2 to);

}  // namespace cartools
