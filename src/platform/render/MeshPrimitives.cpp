// Primitive mesh builders: box, hex prism, cylinder, plane, quad and sphere.
#include "platform/render/Mesh.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine::meshes {

namespace {

// Collects vertices with their normals and uv, then hands them to a mesh.
struct Builder {
  // The first three arrays run in parallel: entry i of each describes vertex i. The last holds
  // indices into them, three per triangle.
  std::vector<Vector3> v;
  std::vector<Vector3> n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> t;

  uint32_t Add(const Vector3& p, const Vector3& normal, const Vector2& coord) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(coord);
    return static_cast<uint32_t>(v.size() - 1);
  }
  // A quad a-b-c-d whose front is the side cross(b - a, c - a) points to.
  void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    // The first three corners must not lie on one line, or the cross product is zero and has no
    // direction. Every quad adds its own four vertices, so neighbouring quads keep separate
    // normals and the edge between them stays hard.
    const Vector3 normal = glm::normalize(glm::cross(b - a, c - a));
    const uint32_t i = Add(a, normal, {0, 0});
    Add(b, normal, {1, 0});
    Add(c, normal, {1, 1});
    Add(d, normal, {0, 1});
    t.insert(t.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
  }
  // A flat fan cap of a ring of corners, facing `normal`.
  void Cap(const std::vector<Vector3>& ring, float y, const Vector3& normal, float radius) {
    // The ring supplies only x and z; its height is replaced by `y`. `radius` just scales the
    // texture coordinates, so a ring smaller than `radius` covers a smaller part of the texture.
    const uint32_t c = Add({0, y, 0}, normal, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(v.size());
    for (const auto& p : ring)
      Add({p.x, y, p.z}, normal, {0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius)});
    const uint32_t count = static_cast<uint32_t>(ring.size());
    for (uint32_t i = 0; i < count; ++i) {
      // The modulo closes the fan: with 6 corners, the last triangle joins corner 5 to corner 0.
      const uint32_t a = first + i, b = first + (i + 1) % count;
      // Front faces follow the cross product of their first two edges.
      if (normal.y > 0)
        t.insert(t.end(), {c, a, b});
      else
        t.insert(t.end(), {c, b, a});
    }
  }
  // Moves the arrays into the mesh, so a builder is good for one Build.
  std::shared_ptr<Mesh> Build() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(t));
    mesh->RecalculateBounds();
    return mesh;
  }
};

void RequirePositive(float value, const char* what) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(value > 0.f))
    throw std::invalid_argument(std::string("mesh ") + what + " must be positive, got " +
                                std::to_string(value));
}

void RequireAtLeast(int value, int least, const char* what) {
  if (value < least)
    throw std::invalid_argument(std::string("mesh ") + what + " must be at least " +
                                std::to_string(least) + ", got " + std::to_string(value));
}

// Corners of a regular polygon on the XZ plane, from `startDegrees` towards -Z.
std::vector<Vector3> Ring(float radius, int corners, float startDegrees) {
  std::vector<Vector3> ring;
  for (int i = 0; i < corners; ++i) {
    // The angle decreases, and the winding in Prism and Cap relies on that to face outwards. With
    // 6 corners from 0 degrees the angles are 0, -60, -120 and so on, so the second corner has a
    // negative z.
    const float a = (startDegrees - 360.f * i / corners) * math::kDeg2Rad;
    ring.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
  }
  return ring;
}

// A prism over a ring: caps plus one flat quad per side (faceted) or shared normals (smooth).
std::shared_ptr<Mesh> Prism(const std::vector<Vector3>& ring, float radius, float height,
                            bool smoothSides) {
  Builder b;
  const float top = height * 0.5f, bottom = -height * 0.5f;
  const uint32_t count = static_cast<uint32_t>(ring.size());
  for (uint32_t i = 0; i < count; ++i) {
    const Vector3 p = ring[i], q = ring[(i + 1) % count];
    const Vector3 a{p.x, bottom, p.z}, bb{q.x, bottom, q.z}, c{q.x, top, q.z}, d{p.x, top, p.z};
    if (!smoothSides) {
      b.Quad(a, bb, c, d);
      continue;
    }
    // Each side has its own four vertices even when smooth. Neighbours repeat the same radial
    // normal at their common edge, which hides it in the shading, while the last side can end at u
    // = 1 where the first begins at 0.
    const float u0 = static_cast<float>(i) / count, u1 = static_cast<float>(i + 1) / count;
    const Vector3 np = glm::normalize(Vector3(p.x, 0, p.z)),
                  nq = glm::normalize(Vector3(q.x, 0, q.z));
    const uint32_t k = b.Add(a, np, {u0, 0});
    b.Add(bb, nq, {u1, 0});
    b.Add(c, nq, {u1, 1});
    b.Add(d, np, {u0, 1});
    b.t.insert(b.t.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
  }
  b.Cap(ring, top, {0, 1, 0}, radius);
  b.Cap(ring, bottom, {0, -1, 0}, radius);
  return b.Build();
}

}  // namespace

std::shared_ptr<Mesh> Box(const Vector3& size) {
  RequirePositive(size.x, "box width");
  RequirePositive(size.y, "box height");
  RequirePositive(size.z, "box depth");
  // The corners of each face are ordered so that Quad's cross product points out of the box;
  // swapping two would turn the face inwards.
  const Vector3 h = size * 0.5f;
  Builder b;
  b.Quad({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z});      // +Z
  b.Quad({h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z});  // -Z
  b.Quad({h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z});      // +X
  b.Quad({-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z});  // -X
  b.Quad({-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z});      // +Y
  b.Quad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z});  // -Y
  return b.Build();
}

std::shared_ptr<Mesh> HexPrism(float radius, float height, HexOrientation orientation,
                               float bevel) {
  RequirePositive(radius, "hex radius");
  RequirePositive(height, "hex height");
  // Starting at 0 degrees puts a corner on +X and flat sides towards +Z and -Z; starting at 90
  // puts a corner on +Z.
  const float start = orientation == HexOrientation::FlatTop ? 0.f : 90.f;
  if (bevel == 0.f) return Prism(Ring(radius, 6, start), radius, height, false);
  // Each side moves in by `bevel`, so the corners move in by bevel / cos(30 degrees).
  const float inset = bevel * 2.f / std::sqrt(3.f);
  // The height limit keeps the shoulder above the bottom, and the inset limit keeps the inner ring
  // from shrinking to a point. The inset is larger than the bevel: with radius 0.2 and height 0.3,
  // a bevel of 0.18 gives an inset of about 0.208 and is refused.
  if (!(bevel > 0.f) || bevel >= height || inset >= radius)
    throw std::invalid_argument(
        "mesh hex bevel must be positive and less than the height and "
        "the radius, got " +
        std::to_string(bevel));
  const std::vector<Vector3> outer = Ring(radius, 6, start), inner = Ring(radius - inset, 6, start);
  Builder b;
  // Only the top edge is bevelled. Height 0.3 with bevel 0.04 gives a top at 0.15, a shoulder at
  // 0.11 and a bottom at -0.15.
  const float top = height * 0.5f, bottom = -height * 0.5f, shoulder = top - bevel;
  for (size_t i = 0; i < 6; ++i) {
    const Vector3 p = outer[i], q = outer[(i + 1) % 6], pi = inner[i], qi = inner[(i + 1) % 6];
    b.Quad({p.x, bottom, p.z}, {q.x, bottom, q.z}, {q.x, shoulder, q.z}, {p.x, shoulder, p.z});
    b.Quad({p.x, shoulder, p.z}, {q.x, shoulder, q.z}, {qi.x, top, qi.z}, {pi.x, top, pi.z});
  }
  // The full radius is passed for the smaller ring too, so both caps show the texture at the same
  // scale.
  b.Cap(inner, top, {0, 1, 0}, radius);
  b.Cap(outer, bottom, {0, -1, 0}, radius);
  return b.Build();
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
  RequirePositive(radius, "cylinder radius");
  RequirePositive(height, "cylinder height");
  RequireAtLeast(segments, 3, "cylinder segments");
  return Prism(Ring(radius, segments, 0.f), radius, height, true);
}

std::shared_ptr<Mesh> Plane(float width, float depth, int subdivisions) {
  RequirePositive(width, "plane width");
  RequirePositive(depth, "plane depth");
  RequireAtLeast(subdivisions, 1, "plane subdivisions");
  Builder b;
  const int n = subdivisions;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      // There are n + 1 vertices along each direction for n cells, so u and w reach both 0 and 1
      // and the grid is centred on the origin.
      const float u = static_cast<float>(x) / n, w = static_cast<float>(z) / n;
      b.Add({(u - 0.5f) * width, 0, (w - 0.5f) * depth}, {0, 1, 0}, {u, w});
    }
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // With n = 2 a row holds 3 vertices, so the cell at x = 1, z = 1 starts at index 4 and gives
      // triangles 4, 7, 8 and 4, 8, 5, both facing up.
      const uint32_t i = static_cast<uint32_t>(z * (n + 1) + x), row = static_cast<uint32_t>(n + 1);
      b.t.insert(b.t.end(), {i, i + row, i + row + 1, i, i + row + 1, i + 1});
    }
  return b.Build();
}

std::shared_ptr<Mesh> Quad(float width, float height) {
  RequirePositive(width, "quad width");
  RequirePositive(height, "quad height");
  const float x = width * 0.5f, y = height * 0.5f;
  Builder b;
  // Starting at +X and going to -X makes the front face -Z.
  b.Quad({x, -y, 0}, {-x, -y, 0}, {-x, y, 0}, {x, y, 0});
  // Texture coordinates follow the viewer: u grows to the right (+X) as seen from -Z.
  b.uv = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
  return b.Build();
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
  RequirePositive(radius, "sphere radius");
  RequireAtLeast(segments, 3, "sphere segments");
  RequireAtLeast(rings, 2, "sphere rings");
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    const float phi = math::kPi * r / rings;  // 0 at the top
    // The last column repeats the position of the first so that u can end at 1 there. Each pole is
    // likewise a whole row of vertices at one point, differing in u.
    for (int s = 0; s <= segments; ++s) {
      const float theta = 2 * math::kPi * s / segments;
      // A unit vector, so it serves as the normal and, scaled, as the position. The minus on z
      // turns the columns the same way as Ring, which the winding below needs to face outwards.
      const Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi),
                      -std::sin(phi) * std::sin(theta)};
      b.Add(n * radius, n, {static_cast<float>(s) / segments, 1.f - static_cast<float>(r) / rings});
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // With 24 segments a row is 25 long, so r = 1, s = 2 gives index 27 with 52 directly below.
      // In the top and bottom bands one triangle of each pair has practically no area, because two
      // of its corners meet at the pole.
      const uint32_t i = static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
      b.t.insert(b.t.end(), {i, i + row, i + row + 1, i, i + row + 1, i + 1});
    }
  return b.Build();
}

}  // namespace engine::meshes
