#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

class Host : public Behaviour {
 public:
  std::vector<std::string> log;
  Routine Steps() {
    log.push_back("first");  // runs inside StartRoutine
    co_await NextFrame();
    log.push_back("second");
    co_await WaitForSeconds(1.f);
    log.push_back("after game second");
  }
  Routine RealWait() {
    co_await WaitForRealSeconds(0.5f);
    log.push_back("after real half second");
  }
  // Each step starts `spawn` more routines (growing the routine table mid-pass), then waits.
  Routine Spawner(int steps, int spawn) {
    for (int i = 0; i < steps; ++i) {
      log.push_back("spawner " + std::to_string(i));
      for (int k = 0; k < spawn; ++k) StartRoutine(Ticks(1));
      co_await NextFrame();
    }
  }
  Routine Ticks(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    ++ticksDone;
  }
  int ticksDone = 0;
  Routine AwaitLoad(AsyncOperationPtr op) {
    co_await WaitFor(op);
    log.push_back(op->isDone() ? "loaded" : "resumed early");
  }
  Routine Throws() {
    co_await NextFrame();
    log.push_back("before throw");
    throw std::runtime_error("routine failed");
  }
};

using RoutineTest = EngineTest;

TEST_F(RoutineTest, StepsAndWaitsInGameAndRealTime) {
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  h->StartRoutine(h->Steps());
  EXPECT_EQ(h->log, (std::vector<std::string>{"first"}));
  Step();
  EXPECT_EQ(h->log.back(), "second");
  Step(30, 0.02);  // 0.6 s
  EXPECT_EQ(h->log.back(), "second");
  Step(25, 0.02);
  EXPECT_EQ(h->log.back(), "after game second");
}

TEST_F(RoutineTest, RoutinesStartedDuringAPassKeepEveryRoutineOnItsOwnStep) {
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  h->StartRoutine(h->Ticks(3));
  RoutineHandle spawner = h->StartRoutine(h->Spawner(3, 40));
  h->StartRoutine(h->Ticks(2));
  Step(5);
  EXPECT_EQ(h->log, (std::vector<std::string>{"spawner 0", "spawner 1", "spawner 2"}));
  EXPECT_EQ(h->ticksDone, 2 + 3 * 40);
  EXPECT_FALSE(Engine::Current().scheduler().IsRunning(spawner));
  EXPECT_EQ(Engine::Current().scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  h->StartRoutine(h->Steps());
  Step();  // "second": now waiting a game second
  h->StartRoutine(h->RealWait());
  Time::SetTimeScale(0.f);
  Step(60, 0.05);  // three real seconds
  EXPECT_EQ(h->log, (std::vector<std::string>{"first", "second", "after real half second"}));
  Time::SetTimeScale(1.f);
  Step(60, 0.02);
  EXPECT_EQ(h->log.back(), "after game second");
}

TEST_F(RoutineTest, StoppedByHandleByDisableAndByDestroy) {
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  RoutineHandle r = h->StartRoutine(h->Steps());
  EXPECT_TRUE(engine->scheduler().IsRunning(r));
  h->StopRoutine(r);
  EXPECT_FALSE(engine->scheduler().IsRunning(r));
  Step(3);
  EXPECT_EQ(h->log.size(), 1u);

  r = h->StartRoutine(h->Steps());
  h->SetEnabled(false);
  EXPECT_FALSE(engine->scheduler().IsRunning(r));

  h->SetEnabled(true);
  r = h->StartRoutine(h->Steps());
  DestroyImmediate(&h->gameObject());
  EXPECT_FALSE(engine->scheduler().IsRunning(r));
  Step(3);
  EXPECT_EQ(engine->scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, WaitsForAnAsynchronousSceneLoad) {
  Asset("scenes/Later.scene", R"({ "objects": [ { "id": "a", "name": "A" } ] })");
  engine->scenes().buildList().Add("scenes/Later.scene");
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  auto op = engine->scenes().LoadSceneAsync("Later", LoadSceneMode::Additive);
  h->StartRoutine(h->AwaitLoad(op));
  Step();
  EXPECT_TRUE(h->log.empty()) << "the load completes at the end of the next frame";
  Step();
  EXPECT_EQ(h->log, (std::vector<std::string>{"loaded"}));
  EXPECT_NE(engine->scenes().GetSceneByName("Later"), nullptr);
}

TEST_F(RoutineTest, ADisabledOrInactiveBehaviourStartsNoRoutine) {
  engine::log::Capture capture;
  auto* disabled = GameObject::Create("disabled")->AddComponent<Host>();
  disabled->SetEnabled(false);
  GameObject* sleeping = GameObject::Create("sleeping");
  auto* inactive = sleeping->AddComponent<Host>();
  sleeping->SetActive(false);
  for (Host* h : {disabled, inactive}) {
    EXPECT_FALSE(h->StartRoutine(h->Steps()));
    Step(2);
    EXPECT_TRUE(h->log.empty()) << h->name();
    EXPECT_TRUE(capture.Contains("'" + h->name() + "'", engine::log::Level::Warn));
  }
  EXPECT_EQ(engine->scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
  engine::log::Capture capture;
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  RoutineHandle r = h->StartRoutine(h->Throws());
  Step(2);
  EXPECT_EQ(h->log, (std::vector<std::string>{"before throw"}));
  EXPECT_FALSE(engine->scheduler().IsRunning(r));
  EXPECT_TRUE(capture.Contains("routine failed", engine::log::Level::Error));
}

TEST_F(RoutineTest, NamedDelayedCallsRunInGameTimeAndCancel) {
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  int wake = 0, move = 0, repeat = 0;
  h->Invoke("Wake", 0.5f, [&] { ++wake; });
  h->Invoke("MoveStart", 0.5f, [&] { ++move; });
  h->InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++repeat; });
  EXPECT_TRUE(h->IsInvoking("Wake"));
  h->CancelInvoke("MoveStart");
  Time::SetTimeScale(0.f);
  Step(50, 0.02);
  EXPECT_EQ(wake, 0) << "delayed calls wait in game time";
  Time::SetTimeScale(1.f);
  Step(26, 0.02);
  EXPECT_EQ(wake, 1);
  EXPECT_EQ(move, 0);
  EXPECT_FALSE(h->IsInvoking("Wake"));
  EXPECT_EQ(repeat, 5);
  h->CancelInvoke();
  Step(20, 0.02);
  EXPECT_EQ(repeat, 5);
}

TEST_F(RoutineTest, DelayedCallsEndWithTheirBehaviour) {
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  int calls = 0;
  h->Invoke("CheckIT", 0.1f, [&] { ++calls; });
  Destroy(&h->gameObject());
  Step(20, 0.02);
  EXPECT_EQ(calls, 0);
}

}  // namespace

// Calls due in the same frame run in the order they were scheduled; a call scheduled by a running
// call waits for the next pass; a repeating call may cancel itself, and the freed slots are reused
// for later calls with the same order and names.
TEST_F(RoutineTest, DelayedCallsKeepOrderWhenScheduledAndCancelledFromCalls) {
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  auto* other = GameObject::Create("other")->AddComponent<Host>();
  std::vector<std::string>& log = h->log;
  const std::string longName(40, 'n');  // longer than a string's inline buffer
  h->Invoke("a", 0.05f, [&] {
    log.push_back("a");
    h->Invoke("chained", 0.f, [&] { log.push_back("chained"); });
  });
  other->Invoke("a", 0.05f, [&] { log.push_back("other a"); });
  h->Invoke(longName, 0.05f, [&] { log.push_back("long"); });
  int ticks = 0;
  h->InvokeRepeating("tick", 0.05f, 0.02f, [&] {
    log.push_back("tick");
    if (++ticks == 2) h->CancelInvoke("tick");
  });
  Step(3, 0.02);  // t = 0.06: the four first calls
  EXPECT_EQ(log, (std::vector<std::string>{"a", "other a", "long", "tick"}));
  Step(1, 0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "other a", "long", "tick", "tick", "chained"}));
  EXPECT_FALSE(h->IsInvoking("tick"));
  Step(5, 0.02);
  EXPECT_EQ(log.size(), 6u) << "a cancelled repeating call stays cancelled";

  log.clear();
  for (int round = 0; round < 3; ++round) {
    h->Invoke(longName, 0.f, [&] { log.push_back("long"); });
    h->Invoke("x", 0.f, [&] { log.push_back("x"); });
    other->Invoke("x", 0.f, [&] { log.push_back("other x"); });
    h->CancelInvoke("x");
    Step(1, 0.02);
  }
  EXPECT_EQ(log,
            (std::vector<std::string>{"long", "other x", "long", "other x", "long", "other x"}));
  EXPECT_FALSE(h->IsInvoking(longName));
  EXPECT_FALSE(other->IsInvoking("x"));
}
