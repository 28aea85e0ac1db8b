/*
 * Checks which lifecycle hooks run, in what order and in which frame. Recorder and Watcher append
 * "label.Hook" strings to one shared list, and the tests compare that list with the expected
 * sequence after creating, activating or re-parenting objects and after calling Step. Because the
 * list only grows, tests clear it before a phase whose hooks they want to see alone.
 */
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"
#include "support/Recorder.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;
using testing_support::Recorder;

namespace {

// A reference to Recorder's static list, not a copy, so that lines from Watcher and Recorder land
// in one sequence.
std::vector<std::string>& calls = Recorder::calls;

// Spawns a recorder during its first Update and destroys a victim during its second.
class Spawner : public Behaviour {
 public:
  // Reads as empty once the object is destroyed, which the guard in Update and the last check of
  // the test rely on.
  Ref<GameObject> victim;
  int updates = 0;
  void Update() override {
    ++updates;
    if (updates == 1) Recorder::Make("spawned");
    // Takes effect at once, so the victim disappears while the Update pass over the behaviours is
    // still running.
    if (updates == 2 && victim) DestroyImmediate(victim.get());
  }
};

// Records the hooks that do not run every frame.
class Watcher : public Behaviour {
 public:
  std::string label = "w";
  void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
  void OnApplicationQuit() override { calls.push_back(label + ".OnApplicationQuit"); }
  void OnTransformParentChanged() override { calls.push_back(label + ".ParentChanged"); }
};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The list is static and outlives each test, so lines from an earlier test must go before the
    // body runs.
    calls.clear();
  }
};

TEST_F(LifecycleTest, OrderOfHooksOverFramesAndStartRunsOnce) {
  Recorder::Make("a");
  // Two frames give two pairs of Update and LateUpdate, but a single Start ahead of the first
  // pair.
  Step(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                             "a.LateUpdate", "a.Update", "a.LateUpdate"}));
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndDisableStopsUpdates) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&parent->transform());
  // The parent is switched off before the recorder is added, so not even Awake may run. The child
  // stays active in itself and is inactive only through its parent.
  parent->SetActive(false);
  calls.clear();
  Recorder* r = Recorder::Make("c", child);
  Step();
  EXPECT_TRUE(calls.empty()) << "no hook runs on an inactive object";
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());

  parent->SetActive(true);
  // Checked before the next Step: activation itself runs Awake and OnEnable, while Start waits for
  // the frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  Step();
  // Switching off and on between frames adds OnDisable and OnEnable, but no second Awake or Start.
  parent->SetActive(false);
  parent->SetActive(true);
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update",
                                             "c.LateUpdate", "c.OnDisable", "c.OnEnable",
                                             "c.Update", "c.LateUpdate"}));
  calls.clear();
  // Disabling the component alone, with its object still active, also gives one OnDisable and no
  // further updates.
  r->SetEnabled(false);
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, FixedStepsParentChangesAndQuitReachAwokenBehaviours) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  auto* w = child->AddComponent<Watcher>();
  w->label = "child";
  GameObject* sleeper = GameObject::Create("sleeper");
  // Inactive before its Watcher is added, so that behaviour is never awoken. The exact lists below
  // would fail if any "sleeper" line appeared.
  sleeper->SetActive(false);
  sleeper->AddComponent<Watcher>()->label = "sleeper";
  Step(1, 0.05);  // two fixed steps of 0.02 s, before Update
  EXPECT_EQ(calls, (std::vector<std::string>{"child.FixedUpdate", "child.FixedUpdate"}));

  calls.clear();
  child->transform().SetParent(&parent->transform());
  // The hook runs inside SetParent, without waiting for a frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"child.ParentChanged"}));

  calls.clear();
  engine->Quit();
  engine->Quit();
  EXPECT_EQ(calls, (std::vector<std::string>{"child.OnApplicationQuit"}))
      << "once, and never to a behaviour that was not awoken";
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(LifecycleTest, ObjectsCreatedOrDestroyedDuringUpdate) {
  Recorder* victim = Recorder::Make("victim");
  auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
  spawner->victim = &victim->gameObject();
  Step();  // spawner creates "spawned"; it starts next frame
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "spawned.Update"), 0);
  Step();  // spawned starts and updates; victim is destroyed mid-pass
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "spawned.Start"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "spawned.Update"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "victim.OnDestroy"), 1);
  // Taken as a baseline because the victim may or may not have updated before it was destroyed in
  // that pass; what matters is that the count no longer grows.
  const size_t victimUpdates = std::count(calls.begin(), calls.end(), "victim.Update");
  Step();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "victim.Update"), victimUpdates);
  EXPECT_FALSE(spawner->victim);
}

TEST_F(LifecycleTest, FindsObjectsAndComponentsInChildren) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->transform().SetParent(&root->transform());
  b->transform().SetParent(&a->transform());
  auto* ra = Recorder::Make("ra", a);
  auto* rb = Recorder::Make("rb", b);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra);
  a->SetActive(false);
  // Switching off a also hides b, which is active in itself but sits below a. Passing true
  // includes inactive objects, and the results then come parent first.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), ra);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{ra, rb}));
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  // The path is made of object names below root, without root's own, and it resolves even though a
  // is inactive.
  EXPECT_EQ(root->transform().Find("a/b"), &b->transform());
  EXPECT_THROW(root->SetLayer(32), std::out_of_range);
}

}  // namespace
