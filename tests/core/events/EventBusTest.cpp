/*
 * Tests the event bus, on which handlers made of an object and a bound operation are registered
 * per event type and run in order when that event is raised. Recorders write their names to one
 * log, and the tests compare that log with the expected sequence of calls. Besides plain order
 * they cover changes made during a raise, nested and failing raises, removal at the end of a
 * level, and the stationary chain, which has its own register, unregister and run calls.
 */
#include "core/events/EventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Veltrane::Managers::Events;

namespace {

// Handlers that write their name to a shared log; `hook` lets a case act from inside a raise.
struct Recorder {
  std::string name;
  std::vector<std::string>* log;
  // May stay empty: Handle tests it first, because calling an empty std::function throws.
  std::function<void()> hook;
  void Handle(EventArgs*) {
    log->push_back(name);
    if (hook) hook();
  }
  void Other(EventArgs*) { log->push_back(name + ".other"); }
};

// Builds a new handler on each call. One made here can still remove another made earlier, since
// handlers are equal when their object and operation are equal.
EventHandler H(Recorder& r) {
  return EventHandler::Bind<&Recorder::Handle>(&r);
}

// The members are public because the case table reaches them through an EventBusTest reference,
// and a derived test class may not use protected members that way.
class EventBusTest : public ::testing::Test {
 public:
  void SetUp() override { bus.Initialize(); }
  std::vector<std::string> Raise(EventTypes type = EventTypes::CheckWays) {
    // Cleared first, so the returned copy holds the calls of this raise alone.
    log.clear();
    bus.InvokeEvent(type, nullptr);
    return log;
  }
  EventManager bus;
  std::vector<std::string> log;
  Recorder a{"a", &log, {}}, b{"b", &log, {}}, c{"c", &log, {}};
};

TEST_F(EventBusTest, ChainsKeepOrderAndTakeASnapshotPerRaise) {
  struct Case {
    const char* what;
    std::function<void(EventBusTest&)> arrange;
    // The first raise shows what a change does to the raise in progress, the second what it left
    // registered.
    std::vector<std::string> first, second;  // calls of two raises in a row
  };
  using T = EventBusTest;
  constexpr auto E = EventTypes::CheckWays;
  const Case cases[] = {
      {"no handlers", [](T&) {}, {}, {}},
      {"registration order",
       [](T& t) {
         t.bus.Register(E, H(t.b), false);
         t.bus.Register(E, H(t.a), false);
         t.bus.Register(E, H(t.c), false);
       },
       {"b", "a", "c"},
       {"b", "a", "c"}},
      {"added during a raise runs from the next raise",
       [](T& t) {
         // The hook runs in the second raise too and registers b once more, but that raise already
         // works on its snapshot of a and b, so the extra entry does not show.
         t.a.hook = [&t] { t.bus.Register(E, H(t.b), false); };
         t.bus.Register(E, H(t.a), false);
       },
       {"a"},
       {"a", "b"}},
      {"removed during a raise still runs in it",
       [](T& t) {
         // In the second raise b is already gone, so this call also checks that removing an absent
         // handler does no harm.
         t.a.hook = [&t] { t.bus.Unregister(E, H(t.b)); };
         t.bus.Register(E, H(t.a), false);
         t.bus.Register(E, H(t.b), false);
       },
       {"a", "b"},
       {"a"}},
      {"registered twice runs twice",
       [](T& t) {
         t.bus.Register(E, H(t.a), false);
         t.bus.Register(E, H(t.a), false);
       },
       {"a", "a"},
       {"a", "a"}},
      {"twice, removed once, runs once",
       [](T& t) {
         t.bus.Register(E, H(t.a), false);
         t.bus.Register(E, H(t.b), false);
         t.bus.Register(E, H(t.a), false);
         // From a, b, a this leaves a, b; taking the first occurrence would leave b, a.
         t.bus.Unregister(E, H(t.a));  // the last occurrence goes
       },
       {"a", "b"},
       {"a", "b"}},
      {"a handler made anew removes the registered one",
       [](T& t) {
         t.bus.Register(E, EventHandler::Bind<&Recorder::Handle>(&t.a), false);
         t.bus.Unregister(E, EventHandler::Bind<&Recorder::Handle>(&t.a));
       },
       {},
       {}},
      {"another operation or object is another handler",
       [](T& t) {
         t.bus.Register(E, H(t.a), false);
         t.bus.Register(E, EventHandler::Bind<&Recorder::Other>(&t.a), false);
         // b was never registered, so nothing goes. The next line removes the other operation of a
         // and must leave its Handle in place.
         t.bus.Unregister(E, H(t.b));
         t.bus.Unregister(E, EventHandler::Bind<&Recorder::Other>(&t.a));
       },
       {"a"},
       {"a"}},
      {"other events are untouched",
       [](T& t) { t.bus.Register(EventTypes::Blackout, H(t.a), false); },
       {},
       {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new bus drops the handlers of the previous case. The hooks must be cleared as well, or an
    // old one would change registrations in the middle of the next case.
    bus = EventManager();
    bus.Initialize();
    a.hook = b.hook = c.hook = {};
    k.arrange(*this);
    EXPECT_EQ(Raise(), k.first);
    EXPECT_EQ(Raise(), k.second);
  }
}

TEST_F(EventBusTest, AReentrantRaiseRunsInsideTheHandlerOnItsOwnChain) {
  a.hook = [&] {
    // The log has one entry only during the outermost call of a, which stops the recursion after
    // one level. The inner raise then writes a and b before the outer one goes on to b.
    if (log.size() == 1) bus.InvokeEvent(EventTypes::CheckWays, nullptr);
  };
  bus.Register(EventTypes::CheckWays, H(a), false);
  bus.Register(EventTypes::CheckWays, H(b), false);
  EXPECT_EQ(Raise(), (std::vector<std::string>{"a", "a", "b", "b"}));
}

TEST_F(EventBusTest, AFailingHandlerEndsTheRaiseAndReachesTheRaiser) {
  a.hook = [] { throw std::runtime_error("handler failed"); };
  bus.Register(EventTypes::CheckWays, H(a), false);
  bus.Register(EventTypes::CheckWays, H(b), false);
  EXPECT_THROW(bus.InvokeEvent(EventTypes::CheckWays, nullptr), std::runtime_error);
  // The name is logged before the hook throws, so a appears, while b is never reached.
  EXPECT_EQ(log, std::vector<std::string>{"a"});
}

// Level handlers hear the end of their level and nothing after it; permanent ones stay.
TEST_F(EventBusTest, AutomaticRemovalAtTheEndOfALevel) {
  for (const EventTypes end : {EventTypes::LevelFinish, EventTypes::LevelRestart}) {
    SCOPED_TRACE(end == EventTypes::LevelFinish ? "LevelFinish" : "LevelRestart");
    bus = EventManager();
    bus.Initialize();
    bus.Register(end, H(a), true);
    bus.Register(end, H(b), false);
    bus.Register(EventTypes::LevelSuccess, H(c), true);
    // The two recorders and the bus's own AutoUnregister make three.
    ASSERT_EQ(bus.ChainOf(end).size(), 3u);  // the removal itself comes first
    EXPECT_EQ(bus.ChainOf(end).handlers()->front(),
              EventHandler::Bind<&EventManager::AutoUnregister>(&bus));
    // AutoUnregister has already taken a off by the time a's turn comes, but the raise runs on its
    // snapshot, so a still hears the end of its level. The next raise reaches only b.
    EXPECT_EQ(Raise(end), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Raise(end), (std::vector<std::string>{"b"}));
    // c was registered for a different event, which shows that the end of a level clears level
    // handlers from other chains too.
    EXPECT_EQ(Raise(EventTypes::LevelSuccess), std::vector<std::string>{});
    EXPECT_TRUE(bus.AutoUnregisterEvents().empty());
  }
}

TEST_F(EventBusTest, TheStationaryChainIsSeparateFromTheOnStationaryEntry) {
  Vector3Args input(1.f, 2.f, 0.f);
  bus.Register(EventTypes::OnStationary, H(a), false);
  bus.RegisterOnStationary(H(b), true);
  // The event entry reaches a alone, and the separate run below reaches b alone.
  EXPECT_EQ(Raise(EventTypes::OnStationary), std::vector<std::string>{"a"});
  log.clear();
  bus.RunOnStationary(&input);
  EXPECT_EQ(log, std::vector<std::string>{"b"});

  // The level's end takes level registrations off the stationary chain but keeps their records.
  bus.InvokeEvent(EventTypes::LevelFinish, nullptr);
  log.clear();
  bus.RunOnStationary(&input);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(bus.FastEvents().size(), 1u);

  // Unregistering drops the record of that handler only: another level handler's record stays,
  // so the level's end still takes that handler off the chain.
  bus.RegisterOnStationary(H(c), false);
  bus.UnregisterOnStationary(H(c));
  // c was not registered for the level and so had no record; the one counted here is still b's.
  EXPECT_EQ(bus.FastEvents().size(), 1u);
  bus.RegisterOnStationary(H(a), true);
  // This is b's second registration for the level, on top of the record kept from the first.
  bus.RegisterOnStationary(H(b), true);
  bus.UnregisterOnStationary(H(a));
  bus.InvokeEvent(EventTypes::LevelFinish, nullptr);
  log.clear();
  bus.RunOnStationary(&input);
  EXPECT_TRUE(log.empty());
  // b is already off the chain here; these calls are for its records, which outlast the end of the
  // level.
  bus.UnregisterOnStationary(H(b));
  bus.UnregisterOnStationary(H(b));
  EXPECT_TRUE(bus.FastEvents().empty());
}

}  // namespace
