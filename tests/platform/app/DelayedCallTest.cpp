// Named delayed calls (Behaviour::Invoke), run by the engine's scheduler after Update: in game
// time, cancelled by name, ended with their behaviour, in a stable order.
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

class Host : public Behaviour {
 public:
  std::vector<std::string> log;
};

using DelayedCallTest = EngineTest;

TEST_F(DelayedCallTest, NamedDelayedCallsRunInGameTimeAndCancel) {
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

TEST_F(DelayedCallTest, DelayedCallsEndWithTheirBehaviour) {
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  int calls = 0;
  h->Invoke("CheckIT", 0.1f, [&] { ++calls; });
  Destroy(&h->gameObject());
  Step(20, 0.02);
  EXPECT_EQ(calls, 0);
}

// Calls due in the same frame run in the order they were scheduled; a call scheduled by a running
// call waits for the next pass; a repeating call may cancel itself, and the freed slots are reused
// for later calls with the same order and names.
TEST_F(DelayedCallTest, DelayedCallsKeepOrderWhenScheduledAndCancelledFromCalls) {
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

}  // namespace
