#include "platform/object/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TempAssets.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kFrame = 0.1;

// A one-off burst of `count` particles living one second, in a 0.2-second cycle.
ParticleSystem* Burst(GameObject& go, int count) {
  auto* p = go.AddComponent<ParticleSystem>();
  EXPECT_TRUE(p->isPlaying());
  p->playOnAwake = false;
  p->duration = 0.2f;
  p->rateOverTime = 0.f;
  p->bursts = {{0.f, count}};
  p->startLifetime = 1.f;
  p->startSpeed = 2.f;
  p->shape = ParticleShape::Point;
  p->Stop(false, ParticleStop::StopEmittingAndClear);  // it played on creation with the defaults
  return p;
}

TEST(ParticleSystem, BurstLivesItsLifetimeInGameTimeAndFreezesAtTimeScaleZero) {
  testing::TempAssets assets;
  Engine& e = assets.engine();
  auto* fx = Burst(*GameObject::Create("Crash"), 12);
  fx->startSize = 0.5f;
  fx->endSizeScale = 0.f;
  fx->Play();
  EXPECT_TRUE(fx->isPlaying());
  e.StepFrames(5, kFrame);  // half a second
  ASSERT_EQ(fx->particleCount(), 12);
  EXPECT_FALSE(fx->isEmitting());  // the 0.2-second cycle is over
  EXPECT_TRUE(fx->isPlaying());    // while its particles live
  const Particle first = fx->particles()[0];
  EXPECT_NEAR(first.age, 0.5f, 1e-4f);
  EXPECT_NEAR(first.position.z, 1.f, 1e-3f);  // 2 units per second along +Z
  EXPECT_NEAR(first.size, 0.25f, 1e-3f);
  ASSERT_EQ(ParticleRegistry::systems().first(), fx);

  Time::SetTimeScale(0.f);
  e.StepFrames(30, kFrame);
  EXPECT_EQ(fx->particleCount(), 12);
  EXPECT_EQ(fx->particles()[0].position, first.position);
  EXPECT_FLOAT_EQ(fx->particles()[0].age, first.age);
  fx->Play();  // the cycle is over: a second crash bursts again beside the first
  EXPECT_TRUE(fx->isEmitting());
  fx->Play();  // still emitting: goes on as it is

  Time::SetTimeScale(1.f);
  e.StepFrames(1, kFrame);
  EXPECT_EQ(fx->particleCount(), 24);
  e.StepFrames(10, kFrame);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(ParticleRegistry::systems().size(), 0);
}

TEST(ParticleSystem, PlayWithChildrenStopAndSteadyRate) {
  testing::TempAssets assets;
  Engine& e = assets.engine();
  GameObject* root = GameObject::Create("Effect");
  GameObject* child = GameObject::Create("Sparks");
  child->transform().SetParent(&root->transform());
  auto* smoke = Burst(*root, 3);
  auto* sparks = Burst(*child, 5);
  sparks->looping = true;
  sparks->duration = 1.f;
  sparks->bursts.clear();
  sparks->rateOverTime = 20.f;

  smoke->Play(false);
  EXPECT_FALSE(sparks->isPlaying());
  smoke->Stop();
  smoke->Clear();
  smoke->Play();  // children included
  EXPECT_TRUE(sparks->isPlaying());
  e.StepFrames(5, kFrame);
  EXPECT_EQ(smoke->particleCount(), 3);
  EXPECT_EQ(sparks->particleCount(), 10);  // 20 per second for half a second

  // Stopping ends emission; live particles finish their lives, unless cleared.
  smoke->Stop(true);
  EXPECT_FALSE(sparks->isPlaying());
  e.StepFrames(3, kFrame);
  EXPECT_EQ(sparks->particleCount(), 10);
  smoke->Stop(true, ParticleStop::StopEmittingAndClear);
  EXPECT_EQ(sparks->particleCount(), 0);

  // A looping system emits cycle after cycle; deactivating the object clears it.
  sparks->Play(false);
  e.StepFrames(30, kFrame);
  EXPECT_EQ(sparks->particleCount(), 20);  // one second of lifetime at 20 per second
  EXPECT_TRUE(sparks->isEmitting());
  root->SetActive(false);
  EXPECT_EQ(sparks->particleCount(), 0);
  EXPECT_FALSE(sparks->isPlaying());
}

TEST(ParticleSystem, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  testing::TempAssets assets;
  Engine& e = assets.engine();
  GameObject* go = GameObject::Create("Exhaust");
  go->transform().SetPosition(Vector3(5, 0, 0));
  auto* fx = Burst(*go, 1);
  fx->simulationSpace = ParticleSpace::World;
  fx->startSpeed = 0.f;
  fx->maxParticles = 1;
  fx->Play();
  fx->Emit(4);  // over the cap: nothing more
  e.StepFrames(1, kFrame);
  go->transform().SetPosition(Vector3(-5, 0, 0));
  e.StepFrames(1, kFrame);
  ASSERT_EQ(fx->particleCount(), 1);
  EXPECT_EQ(fx->particles()[0].position, Vector3(5, 0, 0));
}

}  // namespace
}  // namespace engine
