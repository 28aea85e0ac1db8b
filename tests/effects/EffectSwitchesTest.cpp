/*
 * Checks effect behaviours whose work starts when they are enabled: a sweeping glow, a sprite
 * shown after a delay, a random pick among car bodies and a camera's depth mode. A test loads a
 * JSON scene, then drives it by running frames or by switching an object off and on. Where the
 * moment of first enabling matters, the object is loaded inactive so that the state before it can
 * be checked too. Other cases cover destruction in mid-sweep and references left unset.
 */
#include "effects/DepthTexture.h"
#include "effects/EffectsFixture.h"
#include "effects/ParticleSystemController.h"
#include "effects/RandomCarOpen.h"
#include "effects/SpriteGlow.h"
#include "platform/log/Log.h"
#include "platform/object/Transform.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <set>
#include <string>

using testing_support::EffectsTest;

namespace {

// The glow starts at y 9 while both end points are at y 2, so being moved to the start is visible
// in y alone.
constexpr const char* kGlow = R"(
  { "id": "start", "name": "Start", "transform": { "position": [-5, 2, 0] } },
  { "id": "fin", "name": "Fin", "transform": { "position": [6, 2, 0] } },
  { "id": "glow", "name": "Glow", "transform": { "position": [0, 9, 0] } },
  { "id": "shape", "name": "Shape", "components": [ { "type": "SpriteGlow",
      "Glow": { "ref": "glow", "component": "Transform" },
      "StartPos": { "ref": "start", "component": "Transform" },
      "FinPos": { "ref": "fin", "component": "Transform" } } ] })";

TEST_F(EffectsTest, SpriteGlowSweepsForTwoPointTwoSecondsThenRestsTwo) {
  Load(kGlow);
  auto& glow = Find<SpriteGlow>();
  engine::Transform& g = *glow.Glow;
  EXPECT_NEAR(g.position().y, 2, 1e-5);  // placed at the start when enabled

  // The sweep is linear from -5 to 6 over 2.2 s; the cycle repeats every 4.2 s.
  const double step = 0.05;
  // Nine seconds cover two whole 4.2 s cycles and the start of a third.
  for (double t = step; t < 9.0; t += step) {
    Step(1, step);
    const double now = engine::Time::timeAsDouble();
    // The tiny addend keeps a clock that sums to just under a multiple of 4.2 from counting as the
    // previous cycle. At 5.25 s the phase is 1.05 and the expected x is -5 + 11 * 1.05 / 2.2 =
    // 0.25.
    const double phase = now - 4.2 * static_cast<int>(now / 4.2 + 1e-9);
    const double expected = phase < 2.2 ? -5 + 11 * phase / 2.2 : 6;
    if (phase < 1.5 * step || phase > 4.2 - 0.5 * step) continue;  // a cycle boundary: either side
    SCOPED_TRACE("at " + std::to_string(now));
    // One frame of slack: a tween reads its start value at the first pass after it begins.
    EXPECT_NEAR(g.position().x, expected, 11 * step / 2.2 + 1e-3);
    // During the rest the next sweep must be waiting as a timed call; the bounds keep 0.1 s away
    // from both ends of the rest.
    if (phase > 2.3 && phase < 4.1) {
      EXPECT_TRUE(glow.IsInvoking("MoveStart"));
    }
  }
}

TEST_F(EffectsTest, SpriteGlowDestroyedMidSweepLeavesTheGlowStill) {
  Load(kGlow);
  auto& glow = Find<SpriteGlow>();
  engine::Transform& g = *glow.Glow;
  Run(1);
  // Only the behaviour is destroyed. The glow's transform belongs to another object, so `g` can
  // still be read afterwards.
  engine::Destroy(&glow);
  Run(kStep);
  const float x = g.position().x;
  // The sweep had 0.95 s left and the rest lasts two, so three seconds would also reveal a late
  // completion or a new sweep.
  Run(3);  // no sweep, no completion calling back into the destroyed behaviour
  EXPECT_EQ(g.position().x, x);
  EXPECT_EQ(engine::tween::ActiveCount(), 0);
}

TEST_F(EffectsTest, ParticleSystemControllerShowsTheSpriteAfterItsDelayInGameTime) {
  Load(R"({ "id": "fx", "name": "Burst", "active": false, "components": [
      { "type": "ParticleSystem", "playOnAwake": false },
      { "type": "SpriteRenderer", "enabled": false },
      { "type": "ParticleSystemController",
        "spriteRenderer": { "ref": "fx", "component": "SpriteRenderer" } } ] })");
  Step();
  auto& controller = Find<ParticleSystemController>();
  // The reference is filled in on enabling, not on loading, so it is still unset here.
  EXPECT_FALSE(controller.particleSystem);
  controller.gameObject().SetActive(true);
  EXPECT_EQ(controller.particleSystem.get(),
            controller.gameObject().GetComponent<engine::ParticleSystem>());
  EXPECT_TRUE(controller.IsInvoking("Wake"));

  engine::Time::SetTimeScale(0.f);
  Run(3);  // frozen game time: still waiting
  EXPECT_FALSE(controller.spriteRenderer->enabled());
  engine::Time::SetTimeScale(1.f);
  // Game time stands at 1.75 s after this and at 2.0 s after one more frame, which is where the
  // sprite must appear; the frozen seconds do not count.
  Run(1.75);
  EXPECT_FALSE(controller.spriteRenderer->enabled());
  Run(kStep);
  EXPECT_TRUE(controller.spriteRenderer->enabled());
}

// Returns a comma-separated list without brackets, since Load adds them. The holder refers to cars
// that are listed after it.
std::string CarHolder(int cars) {
  std::string json =
      R"({ "id": "holder", "name": "Holder", "components": [ { "type": "RandomCarOpen", "cars": [ )";
  for (int i = 0; i < cars; ++i)
    json += std::string(i ? ", " : "") + "{ \"ref\": \"car" + std::to_string(i) + "\" }";
  json += " ] } ] }";
  // The holder always comes first, so every car here needs a leading comma, unlike the first
  // reference above.
  for (int i = 0; i < cars; ++i)
    json += ", { \"id\": \"car" + std::to_string(i) + "\", \"name\": \"Car" + std::to_string(i) +
            "\", \"parent\": \"holder\" }";
  return json;
}

TEST_F(EffectsTest, RandomCarOpenShowsExactlyOneBodyDrawnAnewOnEveryEnable) {
  for (int count : {1, 3}) {
    SCOPED_TRACE(std::to_string(count) + " bodies");
    engine.reset();
    SetUp();
    // Seeded before loading because the first pick is made as the scene comes up; the fixed seed
    // makes the draws repeatable.
    engine::Random::InitState(11);
    Load(CarHolder(count));
    auto& open = Find<RandomCarOpen>();
    std::set<int> shown;
    // Forty draws make it very unlikely that one of three bodies never comes up.
    for (int round = 0; round < 40; ++round) {
      int active = 0;
      for (int i = 0; i < count; ++i)
        if (open.cars[i]->activeSelf()) {
          ++active;
          shown.insert(i);
        }
      ASSERT_EQ(active, 1);
      // No frame runs between these switches and the next count, so the new pick has to be made
      // within SetActive.
      open.gameObject().SetActive(false);
      open.gameObject().SetActive(true);
    }
    EXPECT_EQ(static_cast<int>(shown.size()), count);  // every body comes up
  }
}

TEST_F(EffectsTest, UnsetReferencesAreReportedByObjectNameAndChangeNothing) {
  // Capturing starts before the load so that warnings written during it are kept.
  engine::log::Capture log;
  // The second object sets Glow but not its two end points, so a partly bound behaviour is covered
  // as well as an empty one.
  Load(R"({ "id": "h", "name": "EmptyHolder", "components": [ { "type": "RandomCarOpen" } ] },
          { "id": "g", "name": "HalfGlow", "components": [ { "type": "SpriteGlow",
              "Glow": { "ref": "g", "component": "Transform" } } ] })");
  Run(1);
  EXPECT_TRUE(log.Contains("RandomCarOpen on 'EmptyHolder'", engine::log::Level::Warn));
  EXPECT_TRUE(log.Contains("SpriteGlow on 'HalfGlow'", engine::log::Level::Warn));
  EXPECT_EQ(engine::tween::ActiveCount(), 0);
}

TEST_F(EffectsTest, DepthTextureTurnsOnTheCamerasDepthWhenFirstActive) {
  // DepthTexture is listed before the Camera it needs, so it must find a component that comes
  // later on the same object.
  Load(R"({ "id": "cam", "name": "Camera", "active": false,
            "components": [ { "type": "DepthTexture" }, { "type": "Camera" } ] })");
  auto& depth = Find<DepthTexture>();
  auto* camera = depth.gameObject().GetComponent<engine::Camera>();
  EXPECT_EQ(camera->depthTextureMode, engine::kDepthTextureNone);
  depth.gameObject().SetActive(true);
  EXPECT_EQ(depth.cam.get(), camera);
  EXPECT_EQ(camera->depthTextureMode, engine::kDepthTextureDepth);
}

}  // namespace
