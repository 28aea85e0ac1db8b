// Meshes composed of parts: one submesh per material slot holding exactly that slot's parts,
// bevelled and tapered solids of the asked size facing outwards, submesh ranges that stay whole
// triangles, and model files whose faults name the part and the reason.
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

#include "platform/render/TempAssets.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// The corners of submesh `index`, as the bounds of the vertices its triangles use.
Bounds SubMeshBounds(const Mesh& m, int index) {
  const SubMesh s = m.subMesh(index);
  // Starts inside out, so the first vertex replaces both corners. A submesh without triangles
  // would keep these values, so call this only for slots that hold parts.
  Vector3 lo(1e9f), hi(-1e9f);
  for (uint32_t i = s.indexStart; i < s.indexStart + s.indexCount; ++i) {
    // Goes through the triangle list to the vertex, so vertices that belong to other submeshes do
    // not widen the result.
    lo = glm::min(lo, m.vertices()[m.triangles()[i]]);
    hi = glm::max(hi, m.vertices()[m.triangles()[i]]);
  }
  return Bounds::FromMinMax(lo, hi);
}

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MeshBuilder, EachSlotIsASubmeshOfItsOwnParts) {
  MeshBuilder b;
  // The last argument is the material slot. Only slots 0 and 2 are used, which leaves slot 1 as an
  // empty submesh in between.
  b.Box({1, 0.5f, 2}, Placement({-2, 0, 0}), 0.1f, 0);
  b.Cylinder(0.25f, 0.2f, MeshBuilder::Axis::X, 12, Placement({3, 1, 0}), 0.02f, 2);
  MeshBuilder::Extrusion cone;
  cone.outline = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  cone.depth = 2.f;
  // Taper 0 shrinks the far end to a point. With depth 2 centred on y = 5, the pyramid has its
  // base at y = 4 and its tip at y = 6.
  cone.taper = 0.f;
  b.Extrude(cone, Placement({0, 5, 0}), 2);
  const auto mesh = b.Build();
  // Asserted rather than expected, because the checks below index submeshes up to 2.
  ASSERT_EQ(mesh->subMeshCount(), 3);
  EXPECT_EQ(mesh->subMesh(1).indexCount, 0u) << "slot 1 holds no part";
  ExpectNear(SubMeshBounds(*mesh, 0).size(), {1, 0.5f, 2});  // the bevel keeps the outer size
  ExpectNear(SubMeshBounds(*mesh, 0).center, {-2, 0, 0});
  const Bounds slot2 = SubMeshBounds(*mesh, 2);
  // The wheel of radius 0.25 around y = 1 reaches down to 0.75, and its length of 0.2 around x = 3
  // reaches out to 3.1.
  ExpectNear(slot2.min(), {-1, 0.75f, -1});  // the wheel's low edge, the pyramid's base corner
  ExpectNear(slot2.max(), {3.1f, 6, 1});     // the wheel's outer rim, the pyramid's tip
  EXPECT_EQ(mesh->subMesh(7), mesh->subMesh(2)) << "past the last submesh: the last again";

  // Every face points away from the middle of its own solid.
  const auto& v = mesh->vertices();
  const auto& t = mesh->triangles();
  for (int slot : {0, 2}) {
    const SubMesh s = mesh->subMesh(slot);
    for (uint32_t i = s.indexStart; i < s.indexStart + s.indexCount; i += 3) {
      const Vector3 a = v[t[i]], c = v[t[i + 1]], d = v[t[i + 2]];
      const Vector3 mid = (a + c + d) / 3.f;
      // Slot 2 holds two solids, so the height of the face tells them apart: the wheel ends at y =
      // 1.25 and the pyramid starts at 4. The pyramid's centre of mass lies a quarter of its
      // height above the base, 4 + 2 / 4 = 4.5.
      const Vector3 centre = slot == 0   ? Vector3(-2, 0, 0)
                             : mid.y > 3 ? Vector3(0, 4.5f, 0)
                                         : Vector3(3, 1, 0);
      // The cross product of the first two edges points out of the face's front. For a convex
      // solid, a positive dot product with the direction from an inner point to the face means
      // that the front looks outwards.
      EXPECT_GT(glm::dot(glm::cross(c - a, d - a), mid - centre), 0.f) << "slot " << slot;
    }
  }
}

TEST(MeshBuilder, RefusesShapesItCannotBuild) {
  // Corner 2, counted from 0, is the point (1, 0.5): the outline turns the other way there than at
  // its other corners.
  const MeshBuilder::Extrusion concave{{{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}};
  MeshBuilder::Extrusion thinSlab{{{0, 0}, {1, 0}, {1, 1}}};
  thinSlab.depth = 0.1f;
  // A bevel at both ends takes 2 * 0.05 = 0.1, the whole depth, and leaves no side wall. The box
  // below meets the same limit with 2 * 0.1 on its 0.2 side.
  thinSlab.bevel = 0.05f;
  struct Case {
    const char* what;
    std::function<void(MeshBuilder&)> build;
    const char* reason;
  };
  const Case cases[] = {
      {"a concave outline", [&](MeshBuilder& b) { b.Extrude(concave, Matrix4(1.f), 0); },
       "not convex at corner 2"},
      {"a bevel as deep as the slab", [&](MeshBuilder& b) { b.Extrude(thinSlab, Matrix4(1.f), 0); },
       "does not fit"},
      {"a bevel wider than the box",
       [](MeshBuilder& b) {
         b.Box({1, 1, 0.2f}, Matrix4(1.f), 0.1f, 0);
       },
       "does not fit"},
      {"a material slot below 0",
       [](MeshBuilder& b) {
         b.Box({1, 1, 1}, Matrix4(1.f), 0.f, -1);
       },
       "0 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshBuilder b;
    try {
      c.build(b);
      ADD_FAILURE() << "built";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    // Checked after the exception, so a builder that added some vertices before it noticed the
    // fault would fail here.
    EXPECT_TRUE(b.empty()) << "a refused part leaves nothing behind";
  }
}

TEST(MeshBuilder, SubmeshRangesHoldWholeTrianglesOfTheList) {
  // Six faces of two triangles with three indices each.
  auto mesh = meshes::Box({1, 1, 1});  // 36 indices
  EXPECT_EQ(mesh->subMeshCount(), 1);
  EXPECT_EQ(mesh->subMesh(0), (SubMesh{0, 36}));
  mesh->SetSubMeshes({{0, 12}, {12, 24}});
  EXPECT_EQ(mesh->subMeshCount(), 2);
  // In turn: a count that is no multiple of 3, a start in the middle of a triangle, and a range
  // ending at 30 + 12 = 42, past the 36 indices.
  for (const SubMesh bad : {SubMesh{0, 13}, SubMesh{1, 12}, SubMesh{30, 12}}) {
    EXPECT_THROW(mesh->SetSubMeshes({bad}), std::invalid_argument);
    EXPECT_EQ(mesh->subMeshCount(), 2) << "a refused list leaves the old one";
  }
  mesh->RecalculateFlatNormals();  // keeps the triangle order, so the ranges still hold
  EXPECT_EQ(mesh->subMesh(1), (SubMesh{12, 24}));
  // Passes a copy of the same indices, so the ranges reset even though the list itself has not
  // changed.
  mesh->SetTriangles(std::vector<uint32_t>(mesh->triangles()));
  EXPECT_EQ(mesh->subMeshCount(), 1) << "new triangles: one submesh again";
}

TEST(MeshBuilder, ModelFilesBuildTheirPartsAndNameTheFaultyOne) {
  testing::TempAssets assets;
  assets.Write("car.mesh", R"({ "primitive": "Parts", "parts": [
    { "shape": "Box", "size": [0.8, 0.3, 1.8], "bevel": 0.05, "position": [0, 0.15, 0] },
    { "shape": "Cylinder", "radius": 0.15, "length": 0.1, "axis": "X", "segments": 8,
      "position": [0.35, 0.15, 0.6], "mirrorX": true, "material": 1 } ] })");
  const auto car = assets.engine().assets().Load<Mesh>("car.mesh");
  ASSERT_EQ(car->subMeshCount(), 2);
  // The wheel spans x from 0.3 to 0.4 and its mirror image -0.4 to -0.3, 0.8 together; the other
  // two sides are the diameter, 2 * 0.15.
  ExpectNear(SubMeshBounds(*car, 1).size(), {0.8f, 0.3f, 0.3f});  // both wheels, mirrored
  struct Case {
    const char* parts;
    const char* field;
    const char* reason;
  };
  // A fault in one member names that member, while a fault of the shape as a whole, such as a
  // bevel that does not fit, names only the part.
  const Case cases[] = {
      {R"([{ "shape": "Box" }, { "shape": "Torus" }])", "parts[1].shape", "unknown shape"},
      {R"([{ "shape": "Box", "size": [1, 1] }])", "parts[0].size", "3 numbers"},
      {R"([{ "shape": "Box", "bevel": 0.6 }])", "parts[0]", "does not fit"},
      {R"([{ "shape": "Extrusion", "outline": [[0, 0], [1, 0]] }])", "parts[0]", "at least 3"},
      {R"([{ "shape": "Sphere", "segments": 2 }])", "parts[0].segments", "from 3"},
      {R"([{ "shape": "Box", "mirrorX": 1 }])", "parts[0].mirrorX", "true or false"},
      {R"([])", "parts", "a list of parts"},
  };
  for (const Case& c : cases) {
    testing::TempAssets bad;
    bad.Write("m.mesh", std::string(R"({ "primitive": "Parts", "parts": )") + c.parts + " }");
    try {
      bad.engine().assets().Load<Mesh>("m.mesh");
      ADD_FAILURE() << c.parts << " loaded";
    } catch (const LoadError& e) {
      // Compared as a whole, not searched for, so a wrong part index or a missing member name
      // fails.
      EXPECT_EQ(e.field(), c.field) << e.what();
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
