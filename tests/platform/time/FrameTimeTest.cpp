#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Counts fixed steps and records what Time reads inside them.
class FixedCounter : public Behaviour {
 public:
  int steps = 0;
  float stepDelta = 0;
  void FixedUpdate() override {
    ++steps;
    stepDelta = Time::deltaTime();
  }
};

using FrameTimeTest = EngineTest;

TEST_F(FrameTimeTest, ScaledAndUnscaledClocksFrameCountAndFixedSteps) {
  auto* fixed = GameObject::Create("fixed")->AddComponent<FixedCounter>();
  Step(10, 0.01);  // 0.1 s at scale 1: five fixed steps of 0.02 s
  EXPECT_EQ(Time::frameCount(), 10);
  EXPECT_NEAR(Time::time(), 0.1f, 1e-5f);
  EXPECT_NEAR(Time::unscaledTime(), 0.1f, 1e-5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.01f);
  EXPECT_EQ(fixed->steps, 5);
  EXPECT_FLOAT_EQ(fixed->stepDelta, Time::fixedDeltaTime());

  Time::SetTimeScale(0.5f);
  Step(4, 0.01);
  EXPECT_NEAR(Time::time(), 0.12f, 1e-5f);
  EXPECT_NEAR(Time::unscaledTime(), 0.14f, 1e-5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.005f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.01f);
  EXPECT_EQ(fixed->steps, 6);

  // At time scale 0 game time, its frame time and the fixed steps stand still; real time runs.
  Time::SetTimeScale(0.f);
  Step(10, 0.01);
  EXPECT_NEAR(Time::time(), 0.12f, 1e-5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
  EXPECT_NEAR(Time::unscaledTime(), 0.24f, 1e-5f);
  EXPECT_EQ(fixed->steps, 6);
  EXPECT_EQ(Time::frameCount(), 24);

  EXPECT_THROW(Time::SetTimeScale(-1.f), std::invalid_argument);
  EXPECT_THROW(Time::SetFixedDeltaTime(0.f), std::invalid_argument);
}

}  // namespace
