/*
 * Evaluates animation curves at chosen times and compares them with values worked out by hand from
 * the cubic Hermite formula. The first tests build curves directly, covering the ends, single and
 * missing keys, and keys that the constructor must refuse. The later ones write small JSON assets
 * and load them into CurveHolder, so the same rules are checked through the asset loader,
 * including the file and field named in its errors.
 */
#include "platform/anim/AnimationCurve.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/data/TypeRegistry.h"
#include "support/EngineFixture.h"

#include <stdexcept>
#include <string>

using namespace engine;
using testing_support::EngineTest;

namespace curvetest {

// A data asset with a curve field, as an upgrade item holds its value curve.
class CurveHolder : public DataAsset {
 public:
  // The default is a slope and not a constant, so a test can tell an untouched field from an empty
  // curve, which evaluates to 0.
  AnimationCurve valueCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  template <class F>
  static void Describe(F& f) {
    // Makes the field known to the loader; the assets below address it by the key "valueCurve".
    f(ENGINE_FIELD(CurveHolder, valueCurve));
  }
};
ENGINE_REGISTER(CurveHolder);

}  // namespace curvetest

namespace {

struct Sample {
  float time, value;
};

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsItsEnds) {
  struct Case {
    const char* name;
    AnimationCurve curve;
    std::vector<Sample> samples;
  };
  // A key is time, value, in tangent, out tangent. For "three keys" at time 1, s is 0.5 in a
  // segment 2 long: the values give (1 + 3) / 2 = 2 and the in tangent adds 2 * 1 * (0.125 - 0.25)
  // = -0.25, hence 1.75. A lone key holds its value everywhere, whatever its tangents.
  const Case cases[] = {
      {"linear",
       AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f),
       {{-1.f, 0.f}, {0.f, 0.f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1.f, 1.f}, {3.f, 1.f}}},
      // Flat tangents: 3s^2 - 2s^3.
      {"ease in-out",
       AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f),
       {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}}},
      // Leaving a flat pair of values with slope 2 bulges by dt * 2 * (s^3 - 2s^2 + s).
      {"out tangent",
       AnimationCurve({{0.f, 0.f, 0.f, 2.f}, {1.f, 0.f, 0.f, 0.f}}),
       {{0.5f, 0.25f}, {1.f, 0.f}}},
      // Three keys, uneven spacing: each key's value at its time, a straight middle segment.
      {"three keys",
       AnimationCurve({{0.f, 1.f, 0.f, 0.f}, {2.f, 3.f, 1.f, 1.f}, {4.f, 5.f, 1.f, 0.f}}),
       {{0.f, 1.f}, {2.f, 3.f}, {4.f, 5.f}, {3.f, 4.f}, {1.f, 1.75f}, {9.f, 5.f}}},
      {"one key", AnimationCurve({{0.5f, 7.f, 3.f, 3.f}}), {{0.f, 7.f}, {0.5f, 7.f}, {2.f, 7.f}}},
      {"no keys", AnimationCurve(), {{0.f, 0.f}, {1.f, 0.f}}},
  };
  for (const Case& c : cases) {
    for (const Sample& s : c.samples)
      EXPECT_NEAR(c.curve.Evaluate(s.time), s.value, 1e-6f) << c.name << " at " << s.time;
  }
}

TEST(AnimationCurveTest, RefusesKeysOutOfOrderOrNotFinite) {
  EXPECT_THROW(AnimationCurve({{1.f, 0.f}, {0.f, 1.f}}), std::invalid_argument);
  // Equal times are refused as well as falling ones: the segment between them would have no
  // length.
  EXPECT_THROW(AnimationCurve({{0.f, 0.f}, {0.f, 1.f}}), std::invalid_argument);
  EXPECT_THROW(AnimationCurve({{0.f, std::nanf("")}}), std::invalid_argument);
}

using AnimationCurveLoadTest = EngineTest;

TEST_F(AnimationCurveLoadTest, LoadsAsAFieldOfLevelData) {
  // The outer keys leave out their tangents, which must then read as zero. Halfway between values
  // 0 and 1 with flat tangents the curve is at 0.5, which is checked at time 0.25.
  Asset("data/Curve.asset", R"({ "type": "CurveHolder", "valueCurve": { "keys": [
      { "time": 0, "value": 0 },
      { "time": 0.5, "value": 1, "inTangent": 0, "outTangent": 0 },
      { "time": 1, "value": 0 } ] } })");
  auto holder = engine->assets().Load<curvetest::CurveHolder>("data/Curve.asset");
  ASSERT_EQ(holder->valueCurve.length(), 3);
  EXPECT_EQ(holder->valueCurve.Evaluate(0.5f), 1.f);
  EXPECT_NEAR(holder->valueCurve.Evaluate(0.25f), 0.5f, 1e-6f);
  EXPECT_EQ(holder->valueCurve.Evaluate(2.f), 0.f);

  Asset("data/Default.asset", R"({ "type": "CurveHolder" })");
  auto fresh = engine->assets().Load<curvetest::CurveHolder>("data/Default.asset");
  EXPECT_EQ(fresh->valueCurve.Evaluate(0.25f), 0.25f);  // the constructor default stays
}

TEST_F(AnimationCurveLoadTest, BadCurvesNameTheFieldAndTheReason) {
  // Each pair is the curve's JSON and a piece of text the error must contain. An unknown key such
  // as "tangent" is an error too, not skipped.
  const std::pair<const char*, const char*> cases[] = {
      {R"([0, 1])", "expected a record"},
      {R"({"keys": 3})", "expected a list"},
      {R"({"keys": [{"time": "soon", "value": 1}]})", "keys[0].time"},
      {R"({"keys": [{"time": 0, "value": 1, "tangent": 2}]})", "keys[0].tangent"},
      {R"({"keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]})",
       "key times must increase: key 1"},
      {R"({"keys": [{"time": 0, "value": 0}, {"time": 0, "value": 1}]})",
       "key times must increase"},
  };
  int n = 0;
  for (const auto& [curve, reason] : cases) {
    // A path of its own for each case lets the check on e.file() tie the error to the asset that
    // caused it.
    const std::string path = "data/Bad" + std::to_string(n++) + ".asset";
    Asset(path, std::string(R"({ "type": "CurveHolder", "valueCurve": )") + curve + " }");
    try {
      engine->assets().Load<curvetest::CurveHolder>(path);
      // Reached only when Load does not throw, which means the bad curve was taken.
      ADD_FAILURE() << "accepted: " << curve;
    } catch (const LoadError& e) {
      // Some reasons appear in the message and others in the field path, so the search runs over
      // both joined together.
      const std::string text = std::string(e.what()) + " | field " + e.field();
      EXPECT_EQ(e.file(), path);
      EXPECT_NE(e.field().find("valueCurve"), std::string::npos) << text;
      EXPECT_NE(text.find(reason), std::string::npos) << text << " | wanted: " << reason;
    }
  }
}

}  // namespace
