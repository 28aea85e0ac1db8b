/*
 * Runs coroutines on a behaviour and checks on which frame, and after how much game or real time,
 * each one resumes. A test hands a Host routine to StartRoutine, which runs it up to its first
 * await; Step then advances the frames, and the scheduler resumes what is due. The routines record
 * their progress in the host's log and ticksDone, which the tests read back between steps. Other
 * tests end routines early, through the handle, the behaviour's state or an exception, and ask the
 * scheduler whether anything is left.
 */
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
  // The operation is taken by value, so the coroutine keeps its own copy across the await and can
  // still ask isDone afterwards.
  Routine AwaitLoad(AsyncOperationPtr op) {
    co_await WaitFor(op);
    log.push_back(op->isDone() ? "loaded" : "resumed early");
  }
  Routine Throws() {
    // Waiting a frame first makes the exception surface while the scheduler resumes the routine,
    // not inside StartRoutine.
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
  // Together with the 0.6 s above this makes 1.1 s, just past the one-second wait.
  Step(25, 0.02);
  EXPECT_EQ(h->log.back(), "after game second");
}

// The spawner is started between two plain routines, and its second and third batches of 40 are
// added while the scheduler is going through its routines. Each Ticks adds one when it finishes,
// so the total is 2 + 3 * 40 = 122; a routine lost or resumed twice would change the count or the
// log.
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
  // The game second starts counting only now, and 60 * 0.02 = 1.2 s is enough to finish it.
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
  // Destroys the host along with its object, so h must not be used below; only the handle and the
  // scheduler are asked.
  DestroyImmediate(&h->gameObject());
  EXPECT_FALSE(engine->scheduler().IsRunning(r));
  Step(3);
  EXPECT_EQ(engine->scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, WaitsForAnAsynchronousSceneLoad) {
  Asset("scenes/Later.scene", R"({ "objects": [ { "id": "a", "name": "A" } ] })");
  engine->scenes().buildList().Add("scenes/Later.scene");
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  // The scene is requested by its bare name, though the build list holds its path. Additive
  // loading keeps the current scene, and with it the host whose routine is waiting.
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
    // Steps() only creates the coroutine; its body has not begun, so a refused start returns an
    // empty handle and not even "first" is logged.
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
  // The first frame reaches the throw. The exception must stay inside the scheduler, or it would
  // leave Step and fail the test here.
  Step(2);
  EXPECT_EQ(h->log, (std::vector<std::string>{"before throw"}));
  EXPECT_FALSE(engine->scheduler().IsRunning(r));
  EXPECT_TRUE(capture.Contains("routine failed", engine::log::Level::Error));
}

}  // namespace
