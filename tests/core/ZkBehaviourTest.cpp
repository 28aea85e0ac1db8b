/*
 * Tests the pass that initialises scene behaviours in ascending order of priority. Each probe
 * appends its object's name to one list, so the list shows the order of the calls. The log switch
 * belongs to the class and not to an object, so the fixture turns it off before and after each
 * test.
 */
#include "core/game/ZkBehaviour.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using Veltrane::Managers::Game::ZkBehaviour;

namespace {

// Shared by all tests because probes are created through AddComponent and hold no link to the
// fixture; SetUp must empty it.
std::vector<std::string> initialised;

class Probe : public ZkBehaviour {
 public:
  void OnSceneLoadComplete() override { initialised.push_back(gameObject().name()); }
};

class ZkBehaviourTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    initialised.clear();
    ZkBehaviour::setLog(false);
  }
  void TearDown() override {
    ZkBehaviour::setLog(false);
    EngineTest::TearDown();
  }
  Probe* Add(const std::string& name, int priority, bool active = true) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // Set before the component is added, so an inactive probe has never been on an active object.
    go->SetActive(active);
    Probe* p = go->AddComponent<Probe>();
    p->priorityLevel = priority;
    return p;
  }
};

TEST_F(ZkBehaviourTest, InitialisesByAscendingPriorityInactiveOnesIncluded) {
  // The order of creation differs from the expected order both forwards and backwards, so only
  // sorting can pass.
  Add("five", 5);
  Add("minus one", -1, false);
  Add("zero", 0);
  engine::log::Capture log;
  ZkBehaviour::Initialize();
  EXPECT_EQ(initialised, (std::vector<std::string>{"minus one", "zero", "five"}));
  ASSERT_EQ(ZkBehaviour::SceneMonos().size(), 3u);
  EXPECT_EQ(ZkBehaviour::SceneMonos()[0]->priorityLevel, -1);
  EXPECT_EQ(log.Count("Initializing"), 0u);  // logging is off unless asked for
}

TEST_F(ZkBehaviourTest, WithNothingLoadedThePassIsEmpty) {
  ZkBehaviour::Initialize();
  EXPECT_TRUE(initialised.empty());
  EXPECT_TRUE(ZkBehaviour::SceneMonos().empty());
}

TEST_F(ZkBehaviourTest, LogsEachElementWhenAsked) {
  Add("tile", 3);
  ZkBehaviour::setLog(true);
  engine::log::Capture log;
  ZkBehaviour::Initialize();
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines()[0].text;
  // Searching backwards from position 0 can match only at the start of the line.
  EXPECT_EQ(line.rfind("Initializing :... tile", 0), 0u) << line;
  EXPECT_NE(line.find("-Priority:3"), std::string::npos) << line;
  // "-Priority:3" has 11 characters, so the priority must end the line.
  EXPECT_EQ(line.substr(line.size() - 11), "-Priority:3");
}

// Needs no fixture: the probes live on the stack and only their priorities are read.
TEST(ZkComparetorTest, ComparesByPriority) {
  Probe low, high;
  low.priorityLevel = -2;
  high.priorityLevel = 7;
  const Veltrane::Managers::Game::ZkComparetor compare;
  EXPECT_EQ(compare.Compare(&high, &low), 1);
  EXPECT_EQ(compare.Compare(&low, &high), -1);
  EXPECT_EQ(compare.Compare(&low, &low), 0);
}

}  // namespace
