// The engine's frame: only behaviours with a hook are called, a failing callback is logged and
// the frame goes on, and destruction waits for the end of the frame (or a delay in game time).
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"
#include "support/Recorder.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;
using testing_support::Recorder;

namespace {

// A reference to the recorder's static list, not a copy, so it sees the entries recorders add. The
// list outlives each test and is emptied in SetUp.
std::vector<std::string>& calls = Recorder::calls;

// Counts before throwing, so the test can see that the hook ran in each frame in spite of the
// exception.
class Thrower : public Behaviour {
 public:
  int before = 0;
  void Update() override {
    ++before;
    throw std::runtime_error("boom");
  }
};

// Overrides no hook, so the engine has nothing to call on it.
class Quiet : public Behaviour {};

class EngineFrameTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
  }
};

TEST_F(EngineFrameTest, FramesCallOnlyBehavioursWithTheHook) {
  for (int i = 0; i < 5; ++i) GameObject::Create("q")->AddComponent<Quiet>();
  Recorder::Make("a");
  Step();
  // Of the six behaviours, only the recorder is counted for Update.
  EXPECT_EQ(engine->phases().Count(Phase::Update), 1u);
  EXPECT_EQ(engine->phases().Count(Phase::FixedUpdate), 0u);
}

TEST_F(EngineFrameTest, ExceptionInHookIsLoggedAndTheFrameGoesOn) {
  log::Capture capture;
  auto* t = GameObject::Create("bomb")->AddComponent<Thrower>();
  Recorder::Make("after");
  // Two frames show that a throwing behaviour is called again in the next frame, and that the one
  // created after it still gets its Update both times.
  Step(2);
  EXPECT_EQ(t->before, 2) << "what ran before the throw stays done";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "after.Update"), 2);
  EXPECT_TRUE(capture.Contains("'bomb'", log::Level::Error));
  EXPECT_TRUE(capture.Contains("Update: boom", log::Level::Error));
}

TEST_F(EngineFrameTest, RefUnsetAfterDestroyAtEndOfFrame) {
  Recorder* r = Recorder::Make("x");
  // These references do not keep their targets alive; they turn false once the object is
  // destroyed.
  Ref<Recorder> ref = r;
  Ref<GameObject> go = &r->gameObject();
  Destroy(go.get());
  EXPECT_TRUE(ref) << "Destroy waits for the end of the frame";
  EXPECT_TRUE(go->IsDestroyPending());
  Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(go);
  EXPECT_EQ(calls.back(), "x.OnDestroy");
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(EngineFrameTest, DelayedDestroyWaitsGameTime) {
  Ref<GameObject> go = GameObject::Create("timed");
  Destroy(go.get(), 0.5f);
  Step(20, 0.02);  // 0.4 s
  EXPECT_TRUE(go);
  // Brings the total to 0.6 s, past the delay of 0.5 s.
  Step(10, 0.02);
  EXPECT_FALSE(go);
}

}  // namespace
