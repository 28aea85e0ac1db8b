/*
 * Turns measured positions and angles back into whole cells and sixty-degree steps, the inverse of
 * CentreOf, and returns nothing when a value misses by more than its tolerance.
 */
#include "hex/HexGrid.h"

#include <cmath>

namespace hextools {
namespace {
constexpr double kMaxCell = 10000;  // cells further out are no board's; neighbours stay in range
}  // namespace

std::optional<Axial> CellAt(Point p, double spacing, double tolerance) {
  const double q = p.x / (spacing * kHalfSqrt3);
  const double r = p.z / spacing - q / 2.0;
  // Written as a negated test so that NaN is refused too, before lround and the casts to int.
  if (!(std::abs(q) <= kMaxCell && std::abs(r) <= kMaxCell)) return std::nullopt;
  const Axial cell{static_cast<int>(std::lround(q)), static_cast<int>(std::lround(r))};
  const Point centre = CentreOf(cell, spacing);
  if (std::hypot(centre.x - p.x, centre.z - p.z) > tolerance) return std::nullopt;
  return cell;
}

std::optional<int> StepsOf(double degrees, double tolerance) {
  const double steps = degrees / kSideDegrees;
  const double whole = std::round(steps);
  if (std::abs(steps - whole) * kSideDegrees > tolerance) return std::nullopt;
  return Wrap(static_cast<int>(std::fmod(whole, 6.0)));
}

}  // namespace hextools
