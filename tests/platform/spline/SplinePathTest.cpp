/*
 * Checks SplinePath as a curve addressed by normalised length, where 0 is the start, 1 the end,
 * and equal steps of t cover equal world distance. Polylines are compared with positions worked
 * out by hand, smooth curves by properties such as meeting their control points in order and at
 * even speed. Other tests change the transform or the points between queries, so that an earlier
 * measurement must not be reused, or supply too few or repeated points.
 */
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/spline/SplinePath.h"
#include "support/EngineFixture.h"

#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, eps) << what;
  EXPECT_NEAR(actual.y, expected.y, eps) << what;
  EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

// Unevenly spaced points: short hops next to long ones, with a bend.
const std::vector<Vector3> kUneven = {{0, 0, 0}, {1, 0, 0},  {1.5f, 0, 0.5f},
                                      {6, 0, 4}, {6, 0, 12}, {7, 0, 12.5f}};

class SplinePathTest : public EngineTest {
 protected:
  // Each call creates a new object, so a test can build several paths that do not affect each
  // other.
  SplinePath& MakePath(std::vector<Vector3> points, bool closed, SplineMode mode) {
    GameObject* go = GameObject::Create("Path");
    auto* path = go->AddComponent<SplinePath>();
    path->SetPoints(std::move(points));
    path->SetClosed(closed);
    path->SetMode(mode);
    return *path;
  }
};

struct Probe {
  double t;
  Vector3 position;
  Vector3 tangent;
};

struct PolylineCase {
  const char* name;
  std::vector<Vector3> points;
  bool closed;
  float length;
  std::vector<Probe> probes;
};

TEST_F(SplinePathTest, PolylinePositionsAndTangentsByLength) {
  // On the L, 0.7 is 7 of 10 units: 4 along X, then 3 along Z. On the square, 0.875 is 7 of 8
  // units: three sides use 6, leaving 1 on the way from (0, 0, 2) back to the start. There 1.125
  // wraps to 0.125, 1 unit along the first side.
  const std::vector<PolylineCase> cases = {
      {"open L",
       {{0, 0, 0}, {4, 0, 0}, {4, 0, 6}},
       false,
       10.f,
       {{0.0, {0, 0, 0}, {1, 0, 0}},
        {0.2, {2, 0, 0}, {1, 0, 0}},
        {0.7, {4, 0, 3}, {0, 0, 1}},
        {1.0, {4, 0, 6}, {0, 0, 1}},
        {1.5, {4, 0, 6}, {0, 0, 1}}}},  // clamped
      {"closed square",
       {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}},
       true,
       8.f,
       {{0.375, {2, 0, 1}, {0, 0, 1}},
        {0.875, {0, 0, 1}, {0, 0, -1}},   // on the closing segment
        {1.125, {1, 0, 0}, {1, 0, 0}}}},  // wraps around
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SplinePath& path = MakePath(c.points, c.closed, SplineMode::Linear);
    EXPECT_NEAR(path.length(), c.length, kEps);
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(p.t);
      const SplineSample s = path.Sample(p.t);
      ExpectNear(s.position, p.position, kEps, "position");
      ExpectNear(s.tangent, p.tangent, kEps, "tangent");
    }
  }
}

TEST_F(SplinePathTest, ResultsAreInWorldSpaceAndFollowTheObject) {
  SplinePath& path = MakePath({{0, 0, 0}, {4, 0, 0}, {4, 0, 6}}, false, SplineMode::Linear);
  Transform& t = path.transform();
  t.SetPosition({10, 0, 0});
  t.SetEulerAngles({0, 90, 0});  // local +X turns to world -Z
  t.SetLocalScale({2, 2, 2});
  EXPECT_NEAR(path.length(), 20.f, kEps) << "the length is measured in world units";
  // 0.2 of 20 world units is 4, and the rotation points the first segment along -Z, so the point
  // is 4 units that way from (10, 0, 0).
  ExpectNear(path.Evaluate(0.2), {10, 0, -4}, kEps, "position");
  ExpectNear(path.EvaluateTangent(0.2), {0, 0, -1}, kEps, "tangent");

  t.SetPosition({0, 5, 0});  // a moved path is measured again
  ExpectNear(path.Evaluate(0.2), {0, 5, -4}, kEps, "after moving");

  path.SetPoints({{0, 0, 0}, {1, 0, 0}});  // new points are measured again
  // The scale of 2 still applies, so the 1-unit segment measures 2.
  EXPECT_NEAR(path.length(), 2.f, kEps);
}

TEST_F(SplinePathTest, SmoothCurvePassesThroughItsPointsAtUniformSpeed) {
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    SplinePath& path = MakePath(kUneven, closed, SplineMode::CatmullRom);
    // Below the smallest possible t, so a first point found at 0 still counts as in order.
    double previousT = -1;
    for (const Vector3& p : kUneven) {
      const double t = path.ClosestPoint(p);
      EXPECT_NEAR(glm::length(path.Evaluate(t) - p), 0.f, 0.01f) << "misses a control point";
      if (&p != &kUneven.front() || !closed) {
        EXPECT_GT(t, previousT) << "points in order";
      }
      previousT = t;
    }
    // Equal steps of normalised length cover equal arcs, short hops, long ones and the tight
    // turn alike. Each arc is measured as the sum of fine chords.
    constexpr int kSteps = 400;
    // The chord sum is never longer than the arc, and 16 chords in each of 400 steps keep the gap
    // well inside the 0.5 percent tolerance.
    constexpr int kChords = 16;
    const float expected = path.length() / kSteps;
    Vector3 last = path.Evaluate(0);
    for (int i = 0; i < kSteps; ++i) {
      float arc = 0.f;
      for (int j = 1; j <= kChords; ++j) {
        // j runs from 1 to 16, so the last chord ends exactly where the next step begins; the
        // final t is (399 + 1) / 400 = 1.
        const Vector3 next = path.Evaluate((i + static_cast<double>(j) / kChords) / kSteps);
        arc += glm::length(next - last);
        // `last` carries over between steps, so the arcs join without gaps or overlaps.
        last = next;
      }
      ASSERT_NEAR(arc, expected, expected * 0.005f) << "step " << i;
    }
  }
}

TEST_F(SplinePathTest, SmoothCurveLeavesItsEndsAlongTheEndSegments) {
  SplinePath& path = MakePath(kUneven, false, SplineMode::CatmullRom);
  ExpectNear(path.Evaluate(0), kUneven.front(), kEps, "start");
  ExpectNear(path.Evaluate(1), kUneven.back(), kEps, "end");
  ExpectNear(path.EvaluateTangent(0), {1, 0, 0}, 0.01f, "start tangent");
  // The last segment runs from (6, 0, 12) to (7, 0, 12.5), hence the direction (1, 0, 0.5).
  ExpectNear(path.EvaluateTangent(1), glm::normalize(Vector3(1, 0, 0.5f)), 0.01f, "end tangent");
}

TEST_F(SplinePathTest, DegeneratePointsGiveClearWarningsAndFiniteResults) {
  log::Capture cap;
  GameObject* go = GameObject::Create("Lonely");
  auto* single = go->AddComponent<SplinePath>();
  single->SetPoints({{1, 2, 3}});
  single->SetSamplesPerSegment(0);
  ExpectNear(single->Evaluate(0.5), {1, 2, 3}, kEps, "a single point");  // checked when first used
  EXPECT_EQ(single->length(), 0.f);
  EXPECT_TRUE(cap.Contains("SplinePath on 'Lonely': needs at least 2 points", log::Level::Warn));
  EXPECT_TRUE(cap.Contains("samplesPerSegment 0 is outside", log::Level::Warn));

  // Repeated points: no zero divisions, and the curve still goes through.
  SplinePath& repeated = MakePath({{0, 0, 0}, {0, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 4}}, false,
                                  SplineMode::CatmullRom);
  // The distinct points are 3 and 4 units apart, so a curve through all of them is at least 7
  // long; 6.9 leaves a small margin.
  EXPECT_GT(repeated.length(), 6.9f);
  for (double t : {0.0, 0.1, 0.33, 0.5, 0.9, 1.0}) {
    const SplineSample s = repeated.Sample(t);
    EXPECT_TRUE(std::isfinite(s.position.x) && std::isfinite(s.tangent.x)) << t;
    // The tangent must stay a unit vector even at t = 0, where the first two points coincide and
    // their difference gives no direction.
    EXPECT_NEAR(glm::length(s.tangent), 1.f, kEps) << t;
  }
  ExpectNear(repeated.Evaluate(1), {3, 0, 4}, kEps, "end");
}

}  // namespace
