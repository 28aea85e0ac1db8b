/*
 * Drives SplineFollower along SplinePath objects in a stepped engine and checks position, facing,
 * arrival events and wrapping. The fixture builds paths and riders in code; two tests load them
 * from scene JSON instead, one of them with events bound to a listener's methods by name.
 * Positions are fractions of the path's length, so 0.25 on the 10-unit road is x = 2.5. The moving
 * tests turn following on and step a fixed frame time, so the distance covered is speed times time
 * until an end stops, wraps or turns the rider.
 */
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/spline/SplineFollower.h"
#include "support/EngineFixture.h"

#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace splinetest {

// Stands in for a vehicle: counts the follower's two events; leaving the path hides the object.
class PathListener : public Behaviour {
 public:
  int ends = 0;
  int returns = 0;
  void DoneWithPath() {
    ++ends;
    // The call comes from a follower on this same object, so the follower is deactivated while it
    // is still raising its event.
    gameObject().SetActive(false);
  }
  void StartReturn() { ++returns; }

  template <class F>
  static void Describe(F& f) {
    // Scene data binds events by method name, so a method has to be described here under the name
    // the JSON uses.
    f.Method(ENGINE_METHOD(PathListener, DoneWithPath));
    f.Method(ENGINE_METHOD(PathListener, StartReturn));
  }
};
// Registration lets scene data create this behaviour from its "type" name.
ENGINE_REGISTER(PathListener);

}  // namespace splinetest

namespace {

using splinetest::PathListener;

constexpr float kEps = 1e-3f;
// At 5 units a second one such frame moves 0.5 units, which is 0.05 of the 10-unit road.
constexpr double kDt = 0.1;

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, eps) << what;
  EXPECT_NEAR(actual.y, expected.y, eps) << what;
  EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

struct Counts {
  int ends = 0;
  int beginnings = 0;
};

class SplineFollowerTest : public EngineTest {
 protected:
  SplinePath& MakePath(std::vector<Vector3> points, SplineMode mode) {
    auto* path = GameObject::Create("Path")->AddComponent<SplinePath>();
    path->SetPoints(std::move(points));
    path->SetMode(mode);
    return *path;
  }

  // A follower that stands still until told to move, counting its events in `counts`.
  SplineFollower& MakeFollower(SplinePath& path, double start, double clipFrom, double clipTo,
                               Counts& counts) {
    GameObject* go = GameObject::Create("Rider");
    // The object stays inactive while its fields are filled in, so the follower wakes with its
    // path, start and clip range already set. Activating it last is what places it on the path.
    go->SetActive(false);
    auto* f = go->AddComponent<SplineFollower>();
    f->spline = &path;
    f->follow = false;
    f->startPosition = start;
    f->clipFrom = clipFrom;
    f->clipTo = clipTo;
    // The listeners keep a reference to `counts`, so it has to live as long as the follower can
    // raise events.
    f->onEndReached.AddListener([&counts] { ++counts.ends; });
    f->onBeginningReached.AddListener([&counts] { ++counts.beginnings; });
    go->SetActive(true);
    return *f;
  }
};

// A 10-unit straight road along +X.
const std::vector<Vector3> kRoad = {{0, 0, 0}, {10, 0, 0}};

TEST_F(SplineFollowerTest, MovesAtItsSpeedAlongACurveFacingAlongThePath) {
  SplinePath& path =
      MakePath({{0, 0, 0}, {3, 0, 1}, {5, 0, 5}, {4, 0, 9}, {0, 0, 10}}, SplineMode::CatmullRom);
  Counts counts;
  SplineFollower& f = MakeFollower(path, 0, 0, 1, counts);
  f.followSpeed = 4.f;
  f.follow = true;
  constexpr double kFrame = 1.0 / 60.0;
  // 4 units a second at 60 frames a second is about 0.0667 units a frame.
  const float perFrame = static_cast<float>(f.followSpeed * kFrame);
  Transform& t = f.transform();
  Vector3 last = t.position();
  for (int frame = 0; frame < 90; ++frame) {
    Step(1, kFrame);
    // This is the straight distance between two frames, slightly shorter than the arc on a bend;
    // the 1 percent tolerance leaves room for that.
    ASSERT_NEAR(glm::length(t.position() - last), perFrame, perFrame * 0.01f) << frame;
    ExpectNear(t.forward(), path.EvaluateTangent(f.percent()), kEps, "faces along the path");
    last = t.position();
  }
  // 90 frames cover 6 units. Multiplying the fraction by the path's length turns it back into
  // distance travelled.
  EXPECT_NEAR(f.percent() * path.length(), 90 * perFrame, 0.01f);

  // Reversing keeps the object facing towards the path's end, as a vehicle backing up does.
  f.direction = FollowDirection::Backward;
  Step(30, kFrame);
  // 30 of the 90 frames are undone, which leaves 60 frames of travel, or 4 units.
  EXPECT_NEAR(f.percent() * path.length(), 60 * perFrame, 0.01f);
  ExpectNear(t.forward(), path.EvaluateTangent(f.percent()), kEps, "still faces ahead");
  // The rider gets 6 units along a path of more than 15 and turns back before its start, so
  // neither end is reached.
  EXPECT_EQ(counts.ends + counts.beginnings, 0);
}

TEST_F(SplineFollowerTest, StopsAtTheEndsOfItsClipRangeAndReportsEachArrivalOnce) {
  struct Case {
    const char* name;
    FollowDirection direction;
    double start, clipFrom, clipTo;
    double endsAt;
    Counts expected;
  };
  // The last case starts on the very limit it heads for: it has no room to move but must still
  // report one arrival.
  const std::vector<Case> cases = {
      {"forward to the path's end", FollowDirection::Forward, 0.5, 0, 1, 1.0, {1, 0}},
      {"backward to the path's start", FollowDirection::Backward, 0.5, 0, 1, 0.0, {0, 1}},
      {"forward to the clip end", FollowDirection::Forward, 0.2, 0, 0.8, 0.8, {1, 0}},
      {"backward to the clip start", FollowDirection::Backward, 0.5, 0.3, 1, 0.3, {0, 1}},
      {"backward from the clip start", FollowDirection::Backward, 0.3, 0.3, 1, 0.3, {0, 1}},
  };
  SplinePath& path = MakePath(kRoad, SplineMode::Linear);
  std::vector<Counts> allCounts(cases.size());  // outlive the followers' listeners
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // The vector has its full size before the loop and never grows, so references to its elements
    // stay valid for the listeners.
    Counts& counts = allCounts[i];
    SplineFollower& f = MakeFollower(path, c.start, c.clipFrom, c.clipTo, counts);
    f.followSpeed = 5.f;
    f.direction = c.direction;
    f.follow = true;
    // The spare frames keep pushing against the end, where a repeated event would raise the
    // counts.
    Step(40, kDt);  // twice the time the whole road takes
    EXPECT_DOUBLE_EQ(f.percent(), c.endsAt);
    ExpectNear(f.transform().position(), {10 * c.endsAt, 0, 0}, kEps, "position");
    EXPECT_TRUE(f.follow) << "following stays on at an end";
    EXPECT_EQ(counts.ends, c.expected.ends);
    EXPECT_EQ(counts.beginnings, c.expected.beginnings);
    // Switched off so that it does not move or report during the steps of the later cases.
    f.gameObject().SetActive(false);
  }
}

TEST_F(SplineFollowerTest, PlacedAtItsStartBeforeMovingAndNeverBehindItsClipStart) {
  SplinePath& path = MakePath(kRoad, SplineMode::Linear);
  Counts counts;
  SplineFollower& f = MakeFollower(path, 0.25, 0.25, 1, counts);
  ExpectNear(f.transform().position(), {2.5f, 0, 0}, kEps, "placed on waking");
  Step(5, kDt);
  ExpectNear(f.transform().position(), {2.5f, 0, 0}, kEps, "stands while not following");

  // Out and back as a vehicle does: forward, a turn, back to the clip start where it stays with
  // following on, then forward again to the end. Each arrival is reported once.
  f.followSpeed = 5.f;
  f.follow = true;
  // Five frames cover 2.5 units, a quarter of the road: 0.25 + 0.25 = 0.5.
  Step(5, kDt);
  EXPECT_NEAR(f.percent(), 0.5, 1e-6);
  f.direction = FollowDirection::Backward;
  // Only five frames are needed to get back to the clip start. The other fifteen are spent held
  // there and must not report again.
  Step(20, kDt);
  EXPECT_DOUBLE_EQ(f.percent(), 0.25);
  EXPECT_EQ(counts.beginnings, 1);
  f.direction = FollowDirection::Forward;
  // 7.5 units remain and 30 frames allow 15, so the end is reached with frames to spare.
  Step(30, kDt);
  EXPECT_DOUBLE_EQ(f.percent(), 1.0);
  EXPECT_EQ(counts.ends, 1);
  EXPECT_EQ(counts.beginnings, 1);

  // Set and read the position directly; a world point projects to the nearest one.
  f.SetPercent(0.1);  // clamped into the clip range
  EXPECT_DOUBLE_EQ(f.percent(), 0.25);
  f.SetPercent(0.6);
  ExpectNear(f.transform().position(), {6, 0, 0}, kEps, "set position");
  // The nearest point on the road to (7, 3, -1) is (7, 0, 0), 7 of 10 units along.
  EXPECT_NEAR(path.ClosestPoint({7, 3, -1}), 0.7, 1e-6);
}

TEST_F(SplineFollowerTest, LoopAndPingPongWrapsGoOnAndReportEveryTurn) {
  SplinePath& path = MakePath(kRoad, SplineMode::Linear);
  Counts loop;
  SplineFollower& looping = MakeFollower(path, 0, 0, 1, loop);
  looping.wrapMode = FollowWrap::Loop;
  Counts bounce;
  SplineFollower& bouncing = MakeFollower(path, 0, 0, 1, bounce);
  bouncing.wrapMode = FollowWrap::PingPong;
  for (SplineFollower* f : {&looping, &bouncing}) {
    f->followSpeed = 4.f;
    f->follow = true;
  }
  // The looping rider passes the end at 10 and 20 units and stands 4 units into its third lap. The
  // bouncing one turns at the end after 10 units and at the start after 20, then goes 4 units
  // forward, so both stand at 0.4.
  Step(60, kDt);  // 24 units: 2.4 lengths of the road
  EXPECT_NEAR(looping.percent(), 0.4, 1e-6);
  EXPECT_EQ(loop.ends, 2);
  EXPECT_NEAR(bouncing.percent(), 0.4, 1e-6);
  EXPECT_EQ(bouncing.direction, FollowDirection::Forward);
  EXPECT_EQ(bounce.ends, 1);
  EXPECT_EQ(bounce.beginnings, 1);
}

TEST_F(SplineFollowerTest, LoadsFromSceneDataAndCallsTheBoundOperations) {
  Asset("scenes/Road.scene", R"({ "objects": [
    { "id": "road", "name": "Road", "transform": { "position": [0, 0, 5] },
      "components": [ { "type": "SplinePath", "points": [[0, 0, 0], [4, 0, 0], [4, 0, 6]],
                        "mode": "Linear" } ] },
    { "id": "car", "name": "Car",
      "components": [
        { "type": "PathListener" },
        { "type": "SplineFollower", "spline": { "ref": "road", "component": "SplinePath" },
          "follow": false, "direction": "Backward", "followSpeed": 8, "startPosition": 0.5,
          "clipFrom": 0.2, "wrapMode": "Stop",
          "onEndReached": { "calls": [ { "target": { "ref": "car", "component": "PathListener" },
                                         "method": "DoneWithPath" } ] },
          "onBeginningReached": { "calls": [ { "target": { "ref": "car",
                                                           "component": "PathListener" },
                                               "method": "StartReturn" } ] } } ] } ] })");
  engine->scenes().buildList().Add("scenes/Road.scene");
  Scene& scene = engine->scenes().LoadSceneNow("Road");
  GameObject* car = scene.GetRootGameObjects().at(1);
  auto* f = car->GetComponent<SplineFollower>();
  auto* listener = car->GetComponent<PathListener>();
  // Both pointers are used below, so the test stops here if either component did not load.
  ASSERT_TRUE(f && listener);
  EXPECT_EQ(f->direction, FollowDirection::Backward);
  EXPECT_FLOAT_EQ(f->followSpeed, 8.f);
  // Half of the 10-unit path is 5 units: 4 along X, then 1 along Z, giving (4, 0, 1). The road
  // object's own offset of 5 along Z makes it (4, 0, 6).
  ExpectNear(car->transform().position(), {4, 0, 6}, kEps, "half way, in the road's world space");

  f->follow = true;
  // 0.8 units a frame covers the 3 units back to the clip start in four frames; the rest show that
  // the arrival is not repeated.
  Step(10, kDt);
  EXPECT_DOUBLE_EQ(f->percent(), 0.2);
  EXPECT_EQ(listener->returns, 1);
  f->direction = FollowDirection::Forward;
  // From 0.2 to the end is 8 units, ten frames at this speed.
  Step(20, kDt);
  EXPECT_EQ(listener->ends, 1);
  EXPECT_FALSE(car->activeSelf()) << "the bound operation hid the car";
  ExpectNear(car->transform().position(), {4, 0, 11}, kEps, "at the end");
}

TEST_F(SplineFollowerTest, OutOfRangeDataIsReportedAndBroughtIntoRange) {
  // The capture starts before the load because the warnings are expected as soon as the scene is
  // loaded.
  log::Capture cap;
  Asset("scenes/Bad.scene", R"({ "objects": [
    { "id": "road", "name": "Road", "components": [ { "type": "SplinePath",
      "points": [[0, 0, 0], [10, 0, 0]] } ] },
    { "id": "car", "name": "Car", "components": [ { "type": "SplineFollower",
      "spline": { "ref": "road", "component": "SplinePath" },
      "startPosition": 1.5, "clipFrom": 0.9, "clipTo": 0.4 } ] } ] })");
  engine->scenes().buildList().Add("scenes/Bad.scene");
  Scene& scene = engine->scenes().LoadSceneNow("Bad");
  auto* f = scene.GetRootGameObjects().at(1)->GetComponent<SplineFollower>();
  EXPECT_TRUE(cap.Contains("SplineFollower on 'Car': startPosition 1.5", log::Level::Warn));
  EXPECT_TRUE(cap.Contains("SplineFollower on 'Car': clipFrom 0.9", log::Level::Warn));
  // Limits in the wrong order are exchanged, not clamped: 0.9 and 0.4 become the range 0.4 to 0.9.
  EXPECT_DOUBLE_EQ(f->clipFrom, 0.4);
  EXPECT_DOUBLE_EQ(f->clipTo, 0.9);
  // The stored start is only brought into 0 to 1, so 1.5 becomes 1.0. The clip range acts on the
  // percent checked next, not on this field.
  EXPECT_DOUBLE_EQ(f->startPosition, 1.0);
  EXPECT_DOUBLE_EQ(f->percent(), 0.9);  // the start, held inside the clip range
}

}  // namespace
