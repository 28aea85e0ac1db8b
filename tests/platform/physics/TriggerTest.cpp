#include "PhysicsFixture.h"

#include "platform/physics/Rigidbody.h"

#include <string>
#include <vector>

using engine::Vector3;
using physics_test::PhysicsTest;

namespace {

// Records every trigger contact it is told of, as "self<-other".
std::vector<std::string> contacts;

class ContactRecorder : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override {
    contacts.push_back(name() + "<-" + other.name());
  }
};

// Moves its object along +X by a fixed distance every fixed step.
class Slider : public engine::Behaviour {
 public:
  float step = 0.25f;
  void FixedUpdate() override { transform().Translate({step, 0, 0}, engine::Space::World); }
};

class PhysicsTrigger : public PhysicsTest {
 protected:
  void SetUp() override { contacts.clear(); }
};

}  // namespace

TEST_F(PhysicsTrigger, ReportsEachContactStartOnceToBothObjects) {
  struct Case {
    const char* what;
    bool moverHasKinematicBody;
  };
  const Case cases[] = {{"moved by its transform", false}, {"kinematic body", true}};
  for (const Case& c : cases) {
    contacts.clear();
    auto* gate = Box("gate", {0, 0, 0});
    gate->SetIsTrigger(true);
    gate->gameObject().AddComponent<ContactRecorder>();
    auto* car = Box("car", {-3, 0, 0});
    car->gameObject().AddComponent<ContactRecorder>();
    if (c.moverHasKinematicBody)
      car->gameObject().AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* slider = car->gameObject().AddComponent<Slider>();

    // 0.25 per 0.02 s step: the car reaches the gate after 9 steps, stays inside for 8 and
    // leaves it at x = 1; passing through is one contact start, reported to each side once.
    engine.StepFrames(30, 0.02);
    ASSERT_EQ(contacts.size(), 2u) << c.what;
    EXPECT_EQ(contacts[0], "gate<-car") << c.what;
    EXPECT_EQ(contacts[1], "car<-gate") << c.what;

    // Back through the gate: a new contact start.
    slider->step = -0.25f;
    engine.StepFrames(30, 0.02);
    EXPECT_EQ(contacts.size(), 4u) << c.what;
    engine::DestroyImmediate(&gate->gameObject());
    engine::DestroyImmediate(&car->gameObject());
    engine.StepFrames(1, 0.02);
  }
}

TEST_F(PhysicsTrigger, InactiveObjectsStopReportingAndRestartWhenBack) {
  auto* gate = Box("gate", {0, 0, 0});
  gate->SetIsTrigger(true);
  gate->gameObject().AddComponent<ContactRecorder>();
  auto* car = Box("car", {0.5f, 0, 0});
  car->gameObject().AddComponent<ContactRecorder>();

  engine.StepFrames(2, 0.02);
  EXPECT_EQ(contacts.size(), 2u);  // overlapping from the start: one contact start
  // Leaving the world ends the contact; coming back while overlapping starts a new one.
  car->gameObject().SetActive(false);
  engine.StepFrames(2, 0.02);
  EXPECT_EQ(contacts.size(), 2u);
  car->gameObject().SetActive(true);
  engine.StepFrames(2, 0.02);
  EXPECT_EQ(contacts.size(), 4u);
  // A destroyed object takes its contacts with it; the other side hears nothing more.
  engine::DestroyImmediate(&car->gameObject());
  engine.StepFrames(2, 0.02);
  EXPECT_EQ(contacts.size(), 4u);
}

TEST_F(PhysicsTrigger, TwoSolidCollidersDoNotReport) {
  auto* a = Box("a", {0, 0, 0});
  a->gameObject().AddComponent<ContactRecorder>();
  auto* b = Box("b", {0.5f, 0, 0});
  b->gameObject().AddComponent<ContactRecorder>();
  engine.StepFrames(3, 0.02);
  EXPECT_TRUE(contacts.empty());
}
