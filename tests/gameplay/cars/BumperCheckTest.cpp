// The probe at a car's end: only a car within range blocks it.
#include "gameplay/cars/BumperCheck.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "support/EngineFixture.h"

#include <ostream>

namespace {

using engine::GameObject;
using engine::Vector3;

struct ProbeCase {
  const char* what;
  const char* tag;  // of the box ahead; nullptr: nothing ahead
  float gap;        // from the probe's origin to the box's near face
  bool clear;
};

// GoogleTest finds this by argument type and prints the case name in failures instead of raw
// bytes.
void PrintTo(const ProbeCase& c, std::ostream* os) {
  *os << c.what;
}

class BumperProbe : public testing_support::EngineTest,
                    public ::testing::WithParamInterface<ProbeCase> {};

// A car-sized trigger box holding a probe 0.3 inside its front, looking along +Z.
BumperCheck& ProbeInsideCar() {
  GameObject* car = GameObject::Create("Car");
  car->SetTag("Car");
  car->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 0.6f, 1.8f});
  // The probe's origin lies inside this box, which also carries the Car tag, so the case with
  // nothing ahead shows that a car does not block itself.
  car->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  GameObject* bumper = GameObject::Create("Front Bumper");
  bumper->transform().SetParent(&car->transform(), false);
  bumper->transform().SetLocalPosition({0, 0, 0.6f});
  auto* probe = bumper->AddComponent<BumperCheck>();
  probe->rayPos.push_back(&bumper->transform());
  return *probe;
}

TEST_P(BumperProbe, IsClearUnlessACarIsWithinRange) {
  const ProbeCase& c = GetParam();
  BumperCheck& probe = ProbeInsideCar();
  if (c.tag) {
    GameObject* box = GameObject::Create("Ahead");
    box->SetTag(c.tag);
    box->AddComponent<engine::BoxCollider>()->SetSize({2, 1, 1});
    // The box is 1 deep, so its centre lies 0.5 past its near face. A gap of 0.45 puts the centre
    // at 1.55 and the face at 1.05, just 0.15 ahead of the car's nose at 0.9.
    box->transform().SetPosition({0, 0, 0.6f + c.gap + 0.5f});
  }
  EXPECT_EQ(probe.Check(), c.clear);
}

// The two car gaps, 0.45 and 0.55, enclose the limit of the range. The wall is much nearer and
// still clear, so the tag decides as well as the distance.
INSTANTIATE_TEST_SUITE_P(Cases, BumperProbe,
                         ::testing::Values(ProbeCase{"nothing_ahead_and_not_its_own_car", nullptr,
                                                     0, true},
                                           ProbeCase{"car_within_range", "Car", 0.45f, false},
                                           ProbeCase{"car_beyond_range", "Car", 0.55f, true},
                                           ProbeCase{"wall_within_range", "Wall", 0.1f, true}),
                         [](const auto& info) { return std::string(info.param.what); });

using BumperCheckTest = testing_support::EngineTest;

TEST_F(BumperCheckTest, AProbeWithoutOriginsIsClear) {
  GameObject* car = GameObject::Create("Car");
  car->SetTag("Car");
  car->AddComponent<engine::BoxCollider>();
  // The bumper is not a child of the car and stands at the origin, inside the car's box. It is
  // clear because there is no origin to look from, not because the car is its own.
  EXPECT_TRUE(GameObject::Create("Bumper")->AddComponent<BumperCheck>()->Check());
}

}  // namespace
