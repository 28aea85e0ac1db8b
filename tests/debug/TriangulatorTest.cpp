/*
 * Checks the cutting of a polygon into triangles, first as bare index lists and then as a mesh on
 * a game object. A table pins the exact indices, order included, while an area sum checks a
 * concave shape without depending on that order. The last two tests go through the component: a
 * handler supplies corners and material, and DoTriangulate turns them into a mesh with its filter
 * and renderer.
 */
#include "debug/PolygonTester.h"
#include "debug/Triangulator.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Vector2;
using Veltrane::Utility::Triangulator::PointGizmoHandler;
using Veltrane::Utility::Triangulator::PolygonTester;
using Veltrane::Utility::Triangulator::Triangulator;

namespace {

struct PolygonCase {
  const char* name;
  std::vector<Vector2> points;
  std::vector<uint32_t> expected;
};

// Six corners, counter-clockwise, around an area of 2 + 1 = 3, with the inward corner at index 3.
// It must stay above kPolygons, which copies it while the globals here are initialised in order.
const std::vector<Vector2> kLShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

// The expected lists are indices into points, three to a triangle, compared in order. Both single
// triangles come out clockwise whichever way the input was wound: {1, 0, 2} runs (1,0), (0,0),
// (0,1).
const PolygonCase kPolygons[] = {
    {"NoPoints", {}, {}},
    {"TwoPoints", {{0, 0}, {1, 0}}, {}},
    {"TriangleCounterClockwise", {{0, 0}, {1, 0}, {0, 1}}, {1, 0, 2}},
    {"TriangleClockwise", {{0, 0}, {0, 1}, {1, 0}}, {1, 2, 0}},
    {"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {3, 2, 1, 1, 0, 3}},
    // No corner turns left, so the try budget of six runs out with nothing found.
    {"CollinearPoints", {{0, 0}, {1, 0}, {2, 0}}, {}},
    {"ConcaveLShape", kLShape, {0, 5, 3, 3, 2, 0, 5, 4, 3, 2, 1, 0}},
    // A flat corner in the middle of an edge: the ears around it still cover the square.
    {"SquareWithAPointOnAnEdge",
     {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}},
     {1, 4, 3, 3, 2, 1, 1, 0, 4}},
    // A bow tie: after its one ear is cut the remaining triangle turns the wrong way and stays
    // uncovered; the partial result keeps the order in which it was found.
    {"SelfIntersecting", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, {3, 2, 1}},
};

// GoogleTest finds this by its name and parameter type and shows a failing case with it; without
// it the struct would be printed as raw bytes.
void PrintTo(const PolygonCase& c, std::ostream* os) {
  *os << c.name << " (" << c.points.size() << " points)";
}

class TriangulatorCases : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(TriangulatorCases, GivesTheExpectedTriangles) {
  EXPECT_EQ(Triangulator(GetParam().points).Triangulate(), GetParam().expected);
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Polygons, TriangulatorCases, ::testing::ValuesIn(kPolygons),
                         [](const auto& info) { return std::string(info.param.name); });

// Adds half the absolute cross product of two edges per triangle, so winding does not matter:
// (0,0), (2,0), (2,1) gives |2 * 1 - 0 * 2| / 2 = 1. Overlapping triangles would count twice.
float CoveredArea(const std::vector<Vector2>& points, const std::vector<uint32_t>& indices) {
  float area = 0.f;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vector2 a = points[indices[i]], b = points[indices[i + 1]], c = points[indices[i + 2]];
    area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return area;
}

TEST(Triangulator, EitherWindingOfAConcavePolygonCoversItsWholeArea) {
  const std::vector<Vector2> clockwise(kLShape.rbegin(), kLShape.rend());
  for (const auto* points : {&kLShape, &clockwise}) {
    const std::vector<uint32_t> indices = Triangulator(*points).Triangulate();
    // Six corners need 6 - 2 = 4 triangles, hence 12 indices.
    EXPECT_EQ(indices.size(), 12u);
    EXPECT_FLOAT_EQ(CoveredArea(*points, indices), 3.f);
  }
}

TEST(Triangulator, RefusesACornerThatIsNotAFiniteNumber) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (Vector2 bad : {Vector2(nan, 0), Vector2(0, inf)}) {
    try {
      // The constructor itself must throw, before any Triangulate call. The message counts from
      // zero: the bad corner is the third, reported as point 2 of 3.
      Triangulator({{0, 0}, {1, 0}, bad});
      ADD_FAILURE() << "accepted a non-finite corner";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("point 2 of 3"), std::string::npos) << e.what();
    }
  }
}

class PolygonTesterTest : public testing_support::EngineTest {};

TEST_F(PolygonTesterTest, BuildsAFlatMeshWithTheHandlersMaterialAndRebuildsInPlace) {
  engine::GameObject* go = engine::GameObject::Create("Polygon");
  auto* handler = go->AddComponent<PointGizmoHandler>();
  auto material = std::make_shared<engine::Material>();
  handler->SetMaterial(material);
  handler->vertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  auto* tester = go->AddComponent<PolygonTester>();
  tester->handler = handler;

  tester->DoTriangulate();
  engine::Mesh* mesh = go->GetComponent<engine::MeshRenderer>()->mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertices(),
            (std::vector<engine::Vector3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
  EXPECT_EQ(mesh->triangles(), (std::vector<uint32_t>{3, 2, 1, 1, 0, 3}));
  EXPECT_EQ(mesh->normals().size(), 4u);
  EXPECT_EQ(go->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);
  EXPECT_EQ(tester->meshMaterial, material);

  // A second run takes the edited corners and keeps one filter and one renderer.
  handler->vertices = {{0, 0}, {1, 0}, {0, 1}};
  tester->DoTriangulate();
  std::vector<engine::MeshFilter*> filters;
  go->GetComponents<engine::MeshFilter>(filters);
  EXPECT_EQ(filters.size(), 1u);
  EXPECT_EQ(go->GetComponent<engine::MeshRenderer>()->mesh()->triangles(),
            (std::vector<uint32_t>{1, 0, 2}));
  // The corner list is replaced, not added to; appending would leave 4 + 3 = 7.
  EXPECT_EQ(tester->vertices2D.size(), 3u);
}

TEST_F(PolygonTesterTest, WithoutAHandlerFailsBeforeBuildingAnything) {
  engine::GameObject* go = engine::GameObject::Create("Lonely");
  auto* tester = go->AddComponent<PolygonTester>();
  // The missing handler must be noticed before components are added, otherwise a failed run would
  // leave an empty filter and renderer behind.
  EXPECT_THROW(tester->DoTriangulate(), engine::SetupError);
  EXPECT_EQ(go->GetComponent<engine::MeshFilter>(), nullptr);
  EXPECT_EQ(go->GetComponent<engine::MeshRenderer>(), nullptr);
}

}  // namespace
