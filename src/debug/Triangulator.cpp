/*
 * Cuts ears off a shrinking list of corners until two are left. Triangulate uses the sign of Area
 * to put the list in counter-clockwise order, then walks round it; Snip accepts a corner that
 * turns left and has no other remaining corner in its triangle. The list holds indices into
 * m_points, so the points themselves never move.
 */
#include "debug/Triangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Veltrane::Utility::Triangulator {
namespace {

// The smallest positive float: a corner must turn left by more than this to be an ear.
constexpr float kFloatEpsilon = std::numeric_limits<float>::denorm_min();

float Cross(engine::Vector2 a, engine::Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

}  // namespace

Triangulator::Triangulator(std::vector<engine::Vector2> points) : m_points(std::move(points)) {
  for (size_t i = 0; i < m_points.size(); ++i) {
    if (!std::isfinite(m_points[i].x) || !std::isfinite(m_points[i].y))
      throw std::invalid_argument("Triangulator: point " + std::to_string(i) + " of " +
                                  std::to_string(m_points.size()) +
                                  " has a coordinate that is not a finite number");
  }
}

std::vector<uint32_t> Triangulator::Triangulate() const {
  std::vector<uint32_t> indices;
  const int n = static_cast<int>(m_points.size());
  if (n < 3) return indices;
  // A full cut of n corners gives n - 2 triangles: 4 corners make 2 triangles, or 6 indices.
  indices.reserve(static_cast<size_t>(n - 2) * 3);

  // V runs counter-clockwise whatever the input's winding.
  std::vector<int> V(static_cast<size_t>(n));
  const bool counterClockwise = Area() > 0.f;
  for (int i = 0; i < n; ++i) V[static_cast<size_t>(i)] = counterClockwise ? i : n - 1 - i;

  int nv = n;
  int count = 2 * nv;
  int v = nv - 1;
  while (nv > 2) {
    // No ear within a full round of tries: the polygon is not simple; keep what was found.
    if (count <= 0) return indices;
    --count;

    // u, v and w are neighbours in the list, wrapping to 0 at its end. With nv = 4 the first try
    // starts from v = 3 and tests positions 3, 0 and 1.
    int u = v < nv ? v : 0;
    v = u + 1 < nv ? u + 1 : 0;
    const int w = v + 1 < nv ? v + 1 : 0;

    if (Snip(u, v, w, nv, V)) {
      indices.push_back(static_cast<uint32_t>(V[static_cast<size_t>(u)]));
      indices.push_back(static_cast<uint32_t>(V[static_cast<size_t>(v)]));
      indices.push_back(static_cast<uint32_t>(V[static_cast<size_t>(w)]));
      // Position v now holds the corner after the removed one, and the next try takes it as u. If
      // the last entry was removed, v equals the new nv and u wraps to 0.
      V.erase(V.begin() + v);
      --nv;
      count = 2 * nv;
    }
  }
  // Ears are found counter-clockwise; reversing the whole list makes each triangle clockwise. A
  // unit square gives 3,0,1,1,2,3, which becomes 3,2,1,1,0,3.
  std::reverse(indices.begin(), indices.end());
  return indices;
}

float Triangulator::Area() const {
  const size_t n = m_points.size();
  float sum = 0.f;
  // p trails q by one and starts at the last corner, so the closing edge is counted too.
  for (size_t q = 0, p = n - 1; q < n; p = q++)
    sum += m_points[p].x * m_points[q].y - m_points[q].x * m_points[p].y;
  return sum * 0.5f;
}

bool Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
  const engine::Vector2 A = m_points[static_cast<size_t>(V[static_cast<size_t>(u)])];
  const engine::Vector2 B = m_points[static_cast<size_t>(V[static_cast<size_t>(v)])];
  const engine::Vector2 C = m_points[static_cast<size_t>(V[static_cast<size_t>(w)])];
  // A right turn or a flat corner is never an ear.
  if (Cross(B - A, C - A) < kFloatEpsilon) return false;
  for (int p = 0; p < n; ++p) {
    // The ear's own corners lie on its edges, which count as inside, so they are skipped by
    // position.
    if (p == u || p == v || p == w) continue;
    if (InsideTriangle(A, B, C, m_points[static_cast<size_t>(V[static_cast<size_t>(p)])]))
      return false;
  }
  return true;
}

bool Triangulator::InsideTriangle(engine::Vector2 A, engine::Vector2 B, engine::Vector2 C,
                                  engine::Vector2 P) {
  // P must lie to the left of or on all three edges. This works only for a counter-clockwise
  // triangle, which Snip's turn test has already established.
  if (Cross(C - B, P - B) < 0.f) return false;
  if (Cross(A - C, P - C) < 0.f) return false;
  return Cross(B - A, P - A) >= 0.f;
}

}  // namespace Veltrane::Utility::Triangulator
