/*
 * Builds flat-shaded solids by collecting faces in shared vertex lists, with one index list per
 * material slot. Box and Cylinder only work out a convex outline and pass it to Extrude, which
 * makes the end caps and side bands; Add feeds in the triangles of a finished mesh. All of them
 * end in Face, which gives each face its own vertices, so edges stay hard. Build turns the result
 * into a Mesh whose submesh numbers are the material slots.
 */
#include "platform/render/MeshBuilder.h"

#include "platform/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

// An absolute limit, not scaled to the model: a square outline 0.0005 wide has a doubled area of
// 0.0000005 and counts as having none.
constexpr float kEpsilon = 1e-6f;

float Cross(const Vector2& a, const Vector2& b) {
  return a.x * b.y - a.y * b.x;
}

// Twice the signed area: positive when the corners run counter-clockwise in (u, v).
float SignedArea(std::span<const Vector2> outline) {
  float sum = 0;
  for (size_t i = 0; i < outline.size(); ++i)
    sum += Cross(outline[i], outline[(i + 1) % outline.size()]);
  return sum;
}

// Accepts either direction, because each corner's turn is multiplied by the winding: a unit square
// gives 1 * 2 one way and -1 * -2 the other, both positive. Corners on a straight line give 0 and
// pass.
void RequireConvex(std::span<const Vector2> outline) {
  if (outline.size() < 3)
    throw std::invalid_argument("mesh outline has " + std::to_string(outline.size()) +
                                " corners; it needs at least 3");
  const float winding = SignedArea(outline);
  if (std::fabs(winding) < kEpsilon) throw std::invalid_argument("mesh outline has no area");
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()],
                  c = outline[(i + 2) % outline.size()];
    if (Cross(b - a, c - b) * winding < -kEpsilon)
      throw std::invalid_argument("mesh outline is not convex at corner " +
                                  std::to_string((i + 1) % outline.size()));
  }
}

// The outline moved inward by `by` on every side (for a convex outline, counter-clockwise).
std::vector<Vector2> Inset(std::span<const Vector2> ccw, float by) {
  const size_t n = ccw.size();
  std::vector<Vector2> out(n);
  for (size_t i = 0; i < n; ++i) {
    const Vector2 prev = ccw[(i + n - 1) % n], here = ccw[i], next = ccw[(i + 1) % n];
    const Vector2 e1 = glm::normalize(here - prev), e2 = glm::normalize(next - here);
    const Vector2 n1(-e1.y, e1.x), n2(-e2.y, e2.x);  // inward for counter-clockwise corners
    // Dividing by 1 + n1.n2 moves the corner so that both its edges shift by exactly `by`. At a
    // square corner the dot product is 0, so by = 0.1 moves it 0.1 along each normal. Where the
    // normals are nearly opposite the divisor nears 0, and n1 alone is used.
    const float d = 1.f + glm::dot(n1, n2);
    out[i] = here + (d > kEpsilon ? (n1 + n2) * (by / d) : n1 * by);
  }
  return out;
}

// From outline (u, v) and a position along the axis to the solid's own space.
Vector3 Lift(const Vector2& p, float w, MeshBuilder::Axis axis) {
  // The X and Y cases mirror the (u, v, w) order while Z keeps it, so a counter-clockwise outline
  // does not fix which side is the front. Face settles that from its outward direction.
  switch (axis) {
    case MeshBuilder::Axis::X:
      return {w, p.y, p.x};
    case MeshBuilder::Axis::Y:
      return {p.x, w, p.y};
    case MeshBuilder::Axis::Z:
      return {p.x, p.y, w};
  }
  return {p.x, w, p.y};
}

Vector3 AxisVector(MeshBuilder::Axis axis) {
  return axis == MeshBuilder::Axis::X   ? Vector3(1, 0, 0)
         : axis == MeshBuilder::Axis::Y ? Vector3(0, 1, 0)
                                        : Vector3(0, 0, 1);
}

void RequirePositive(float v, const char* what) {
  // Written as a negated test so that NaN is refused too.
  if (!(v > 0.f))
    throw std::invalid_argument(std::string("mesh ") + what + " must be positive, got " +
                                std::to_string(v));
}

}  // namespace

// Applied to a point, this scales first, then rotates, then moves: with no rotation, scale 2 and
// position (1, 0, 0) take (1, 0, 0) to (3, 0, 0).
Matrix4 Placement(const Vector3& position, const Vector3& eulerDegrees, const Vector3& scale) {
  Matrix4 m = glm::translate(Matrix4(1.f), position);
  m *= glm::mat4_cast(math::Euler(eulerDegrees));
  return glm::scale(m, scale);
}

// Grows the list up to the slot asked for, so slot 2 on an empty builder also creates empty slots
// 0 and 1. A later call that grows the list can invalidate the returned reference.
std::vector<uint32_t>& MeshBuilder::Group(int material) {
  if (material < 0)
    throw std::invalid_argument("mesh material slot must be 0 or more, got " +
                                std::to_string(material));
  if (static_cast<size_t>(material) >= groups_.size())
    groups_.resize(static_cast<size_t>(material) + 1);
  return groups_[static_cast<size_t>(material)];
}

// Appends to all three lists together, which keeps their lengths equal as the setters in Build
// require.
uint32_t MeshBuilder::AddVertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
  vertices_.push_back(p);
  normals_.push_back(n);
  uv_.push_back(uv);
  return static_cast<uint32_t>(vertices_.size() - 1);
}

// The corners must go round a convex face in order, either way. The normal is the normalised sum
// of the fan's cross products, and `outward` needs only the right general direction, not unit
// length.
void MeshBuilder::Face(std::span<const Vector3> corners, const Vector3& outward, int material) {
  Vector3 n(0);
  for (size_t i = 1; i + 1 < corners.size(); ++i)
    n += glm::cross(corners[i] - corners[0], corners[i + 1] - corners[0]);
  const float len = glm::length(n);
  if (len < kEpsilon) return;  // a face shrunk to nothing (a cone's tip)
  n /= len;
  const bool flip = glm::dot(n, outward) < 0.f;
  if (flip) n = -n;
  std::vector<uint32_t>& group = Group(material);
  const uint32_t first = static_cast<uint32_t>(vertices_.size());
  // Corners 0 to 3 get (0, 0), (1, 0), (1, 1) and (0, 1); further ones repeat the last.
  for (size_t i = 0; i < corners.size(); ++i)
    AddVertex(corners[i], n, {static_cast<float>(i == 1 || i == 2), static_cast<float>(i >= 2)});
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
    // Swapping two indices turns the front to match the negated normal. A quad starting at vertex
    // 8 gives 8, 9, 10 and 8, 10, 11, or flipped 8, 10, 9 and 8, 11, 10.
    if (flip)
      group.insert(group.end(), {first, first + i + 1, first + i});
    else
      group.insert(group.end(), {first, first + i, first + i + 1});
  }
}

MeshBuilder& MeshBuilder::Extrude(const Extrusion& shape, const Matrix4& place, int material) {
  RequireConvex(shape.outline);
  RequirePositive(shape.depth, "extrusion depth");
  // Called for its effects: it refuses a negative slot and makes the slot exist before any vertex
  // is added.
  Group(material);
  if (!(shape.taper >= 0.f)) throw std::invalid_argument("mesh taper must be 0 or more");
  // The bevel is cut at both ends, so a depth of 1 allows 0.4, leaving 0.2 of straight side, but
  // not 0.5.
  if (shape.bevel < 0.f || shape.bevel * 2.f >= shape.depth)
    throw std::invalid_argument("mesh bevel " + std::to_string(shape.bevel) +
                                " does not fit a depth of " + std::to_string(shape.depth));
  if (shape.bevel > 0.f && shape.taper != 1.f)
    throw std::invalid_argument("mesh bevel and taper cannot be combined");

  std::vector<Vector2> outline(shape.outline.begin(), shape.outline.end());
  // Inset takes its inward normals from a counter-clockwise order.
  if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
  Vector2 centre(0);
  for (const Vector2& p : outline) centre += p;
  centre /= static_cast<float>(outline.size());
  std::vector<Vector2> inset = outline;
  if (shape.bevel > 0.f) {
    inset = Inset(outline, shape.bevel);
    // An inset that turns inside out means the bevel is wider than the outline allows.
    if (SignedArea(inset) <= kEpsilon)
      throw std::invalid_argument("mesh bevel " + std::to_string(shape.bevel) +
                                  " is too wide for the outline");
  }
  std::vector<Vector2> far = outline;
  // Taper scales the far end about the mean of the corners: 1 keeps the outline, 0.5 halves it,
  // and 0 draws it to a point.
  for (Vector2& p : far) p = centre + (p - centre) * shape.taper;

  // Rings from the near end to the far one: cap outline, side start, side end, cap outline.
  const float h = shape.depth * 0.5f, b = shape.bevel;
  // Points at the local outlines, which must not be changed or moved while the rings are in use.
  struct Ring {
    const std::vector<Vector2>* corners;
    float w;
  };
  std::vector<Ring> rings;
  // Depth 2 with bevel 0.25 gives rings at -1, -0.75, 0.75 and 1, hence two sloping bands and a
  // straight one. Without a bevel there is a single band.
  if (b > 0.f)
    rings = {{&inset, -h}, {&outline, -h + b}, {&outline, h - b}, {&inset, h}};
  else
    rings = {{&outline, -h}, {&far, h}};

  const glm::mat3 turn(place);
  const Vector3 axis = glm::normalize(turn * AxisVector(shape.axis));
  // Corners are placed before Face derives the normals from them, so uneven scaling needs no
  // separate normal matrix.
  auto world = [&](const Vector2& p, float w) {
    return Vector3(place * Vector4(Lift(p, w, shape.axis), 1.f));
  };
  const Vector3 middle = world(centre, 0.f);
  const size_t n = outline.size();
  std::vector<Vector3> cap(n);
  for (int end = 0; end < 2; ++end) {
    const Ring& r = rings[end == 0 ? 0 : rings.size() - 1];
    for (size_t i = 0; i < n; ++i) cap[i] = world((*r.corners)[i], r.w);
    Face(cap, end == 0 ? -axis : axis, material);
  }
  for (size_t k = 0; k + 1 < rings.size(); ++k)
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      const Vector3 quad[4] = {world((*rings[k].corners)[i], rings[k].w),
                               world((*rings[k].corners)[j], rings[k].w),
                               world((*rings[k + 1].corners)[j], rings[k + 1].w),
                               world((*rings[k + 1].corners)[i], rings[k + 1].w)};
      const Vector3 mid = (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;
      // Removing the part along the axis leaves the direction away from it: with a Y axis, an
      // offset of (0.5, 0.2, 0) becomes (0.5, 0, 0).
      const Vector3 out = mid - middle - axis * glm::dot(mid - middle, axis);
      // Exact comparison works here, since a taper of 0 gives each far corner the same value.
      if (quad[2] == quad[3] && quad[0] != quad[1])
        Face(std::span<const Vector3>(quad, 3), out, material);  // a cone's side meets its tip
      else
        Face(quad, out, material);
    }
  return *this;
}

MeshBuilder& MeshBuilder::Box(const Vector3& size, const Matrix4& place, float bevel,
                              int material) {
  RequirePositive(size.x, "box width");
  RequirePositive(size.y, "box height");
  RequirePositive(size.z, "box depth");
  const float x = size.x * 0.5f, z = size.z * 0.5f;
  // Each side loses the bevel at both ends, so it must keep some length. Height and negative
  // bevels are left to the checks in Extrude.
  if (bevel * 2.f >= std::min(size.x, size.z))
    throw std::invalid_argument("mesh bevel " + std::to_string(bevel) + " does not fit a box of " +
                                std::to_string(size.x) + " x " + std::to_string(size.z));
  Extrusion e;
  e.axis = Axis::Y;
  e.depth = size.y;
  e.bevel = bevel;
  // The vertical edges are chamfered in the outline, the others by the ends' bevel.
  if (bevel > 0.f)
    e.outline = {{-x + bevel, -z}, {x - bevel, -z}, {x, -z + bevel}, {x, z - bevel},
                 {x - bevel, z},   {-x + bevel, z}, {-x, z - bevel}, {-x, -z + bevel}};
  else
    e.outline = {{-x, -z}, {x, -z}, {x, z}, {-x, z}};
  return Extrude(e, place, material);
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float length, Axis axis, int segments,
                                   const Matrix4& place, float bevel, int material) {
  RequirePositive(radius, "cylinder radius");
  if (segments < 3)
    throw std::invalid_argument("mesh cylinder needs at least 3 segments, got " +
                                std::to_string(segments));
  Extrusion e;
  e.axis = axis;
  e.depth = length;
  e.bevel = bevel;
  // Four segments of radius 1 give corners near (1, 0), (0, 1), (-1, 0) and (0, -1). Extrude
  // checks the length as its depth.
  for (int i = 0; i < segments; ++i) {
    const float a = math::kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    e.outline.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return Extrude(e, place, material);
}

// Takes only positions and triangles from the mesh. Face makes new normals and uv, so smooth
// shading becomes flat, and all submeshes land in the one slot.
MeshBuilder& MeshBuilder::Add(const Mesh& mesh, const Matrix4& place, int material) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  Group(material);
  const Vector3 centre = Vector3(place * Vector4(mesh.bounds().center, 1.f));
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vector3 corners[3] = {Vector3(place * Vector4(v[t[i]], 1.f)),
                                Vector3(place * Vector4(v[t[i + 1]], 1.f)),
                                Vector3(place * Vector4(v[t[i + 2]], 1.f))};
    // Keep the source's own winding: its front is the side its edges' cross product points to.
    const Vector3 front = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    const Vector3 away = (corners[0] + corners[1] + corners[2]) / 3.f - centre;
    Face(corners, glm::length(front) > kEpsilon ? front : away, material);
  }
  return *this;
}

// Works on a copy, so this builder keeps its contents and can be added to and built again.
std::shared_ptr<Mesh> MeshBuilder::Build() const& {
  MeshBuilder copy = *this;
  return std::move(copy).Build();
}

std::shared_ptr<Mesh> MeshBuilder::Build() && {
  // Even an empty builder yields a mesh with one submesh, of no indices.
  if (groups_.empty()) groups_.emplace_back();
  auto mesh = std::make_shared<Mesh>();
  // Vertices go first because the calls after them check against their count. The lists are moved
  // out, so the builder is reset at the end and starts empty if used again.
  mesh->SetVertices(std::move(vertices_));
  mesh->SetNormals(std::move(normals_));
  mesh->SetUV(std::move(uv_));
  mesh->SetTriangleGroups(groups_);
  mesh->RecalculateBounds();
  *this = MeshBuilder();
  return mesh;
}

}  // namespace engine
