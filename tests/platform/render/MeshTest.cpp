#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Every triangle's front (the side its first two edges' cross product points to) faces away
// from the mesh centre, and the stored normals agree with it.
void ExpectOutwardFaces(const Mesh& m) {
  const auto& v = m.vertices();
  const auto& t = m.triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    const Vector3 n = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    if (glm::length(n) < 1e-6f) continue;  // degenerate pole triangles of a sphere
    const Vector3 mid = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.f;
    EXPECT_GT(glm::dot(n, mid - m.bounds().center), 0.f) << "triangle " << i / 3;
    EXPECT_GT(glm::dot(n, m.normals()[t[i]]), 0.f) << "triangle " << i / 3;
  }
}

TEST(RenderMesh, BoxHasSixFlatFacesAndItsBounds) {
  auto box = meshes::Box({2, 1, 4});
  EXPECT_EQ(box->triangles().size(), 36u);
  ExpectNear(box->bounds().center, {0, 0, 0});
  ExpectNear(box->bounds().size(), {2, 1, 4});
  std::set<std::tuple<float, float, float>> normals;
  for (const auto& n : box->normals()) normals.insert({n.x, n.y, n.z});
  EXPECT_EQ(normals.size(), 6u);
  ExpectOutwardFaces(*box);
}

TEST(RenderMesh, HexPrismCornersFollowItsOrientation) {
  const float r = 1.f, h = 0.2f, apothem = r * std::sqrt(3.f) / 2.f;
  auto flat = meshes::HexPrism(r, h, HexOrientation::FlatTop);
  auto pointy = meshes::HexPrism(r, h, HexOrientation::PointyTop);
  ExpectNear(flat->bounds().extents, {r, h / 2, apothem});
  ExpectNear(pointy->bounds().extents, {apothem, h / 2, r});
  for (const auto* m : {flat.get(), pointy.get()}) {
    ExpectOutwardFaces(*m);
    // 6 sides + 2 caps of 6 triangles each.
    EXPECT_EQ(m->triangles().size(), (6 * 2 + 2 * 6) * 3u);
  }
  // A flat-topped hex has a side facing +Z; a pointy-topped one a side facing +X.
  auto hasNormal = [](const Mesh& m, const Vector3& want) {
    for (const auto& n : m.normals())
      if (glm::length(n - want) < 1e-5f) return true;
    return false;
  };
  EXPECT_TRUE(hasNormal(*flat, {0, 0, 1}));
  EXPECT_FALSE(hasNormal(*flat, {1, 0, 0}));
  EXPECT_TRUE(hasNormal(*pointy, {1, 0, 0}));
}

TEST(RenderMesh, ABevelledHexPrismKeepsItsSizeWithASmallerTopFace) {
  const float r = 0.6f, h = 0.3f, bevel = 0.05f;
  auto hex = meshes::HexPrism(r, h, HexOrientation::FlatTop, bevel);
  ExpectNear(hex->bounds().extents, {r, h / 2, r * std::sqrt(3.f) / 2.f});
  ExpectOutwardFaces(*hex);
  // 6 sides and 6 chamfers of 2 triangles, 2 caps of 6.
  EXPECT_EQ(hex->triangles().size(), (6 * 2 * 2 + 2 * 6) * 3u);
  // The top face reaches the chamfer only: every top vertex lies within the inset corners.
  const float innerCorner = r - bevel * 2.f / std::sqrt(3.f);
  float widestTop = 0;
  for (const Vector3& v : hex->vertices())
    if (std::abs(v.y - h / 2) < 1e-6f) widestTop = std::max(widestTop, std::hypot(v.x, v.z));
  EXPECT_NEAR(widestTop, innerCorner, 1e-5f);
  EXPECT_THROW(meshes::HexPrism(r, h, HexOrientation::FlatTop, h), std::invalid_argument);
  EXPECT_THROW(meshes::HexPrism(r, h, HexOrientation::FlatTop, -0.1f), std::invalid_argument);
}

TEST(RenderMesh, OtherPrimitivesFaceOutwards) {
  ExpectOutwardFaces(*meshes::Cylinder(0.5f, 2.f, 12));
  ExpectOutwardFaces(*meshes::Sphere(1.f, 12, 8));
  auto plane = meshes::Plane(4, 2, 3);
  ExpectNear(plane->bounds().size(), {4, 0, 2});
  for (const auto& n : plane->normals()) ExpectNear(n, {0, 1, 0});
  auto quad = meshes::Quad(2, 1);
  ExpectNear(quad->normals()[0], {0, 0, -1});
}

TEST(RenderMesh, RecalculatedNormalsSmoothOrFlat) {
  // Two triangles folded along the X axis at a right angle.
  Mesh m;
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}});
  m.SetTriangles({0, 2, 1, 0, 1, 3});
  m.RecalculateNormals();
  ExpectNear(m.normals()[0], glm::normalize(Vector3(0, 1, 1)));
  ExpectNear(m.normals()[2], {0, 1, 0});
  m.RecalculateBounds();
  ExpectNear(m.bounds().size(), {1, 1, 1});

  const auto before = m.version();
  m.RecalculateFlatNormals();
  EXPECT_EQ(m.vertexCount(), 6);
  ExpectNear(m.normals()[0], {0, 1, 0});
  ExpectNear(m.normals()[3], {0, 0, 1});
  EXPECT_GT(m.version(), before);
}

TEST(RenderMesh, BadInputIsRefusedWithItsReason) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_THROW(m.SetTriangles({0, 1}), std::invalid_argument);
  EXPECT_THROW(m.SetTriangles({0, 1, 3}), std::invalid_argument);
  EXPECT_THROW(m.SetNormals({{0, 0, 1}}), std::invalid_argument);
  EXPECT_THROW(meshes::HexPrism(-1, 1, HexOrientation::FlatTop), std::invalid_argument);
  EXPECT_THROW(meshes::Cylinder(1, 1, 2), std::invalid_argument);
  EXPECT_TRUE(m.triangles().empty());  // nothing half-applied
}

}  // namespace
}  // namespace engine
