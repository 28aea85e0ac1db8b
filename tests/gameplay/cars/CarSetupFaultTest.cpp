// Level data that leaves out what a car needs: the fault is logged naming the object and the
// field, and play goes on without the broken step.
#include "CarsFixture.h"

#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <ostream>
#include <stdexcept>

namespace cars_test {
namespace {

using nlohmann::json;

// Returns a reference into the document itself, so an erase or assignment by the caller changes
// the JSON that is dumped later. The first match wins; a misspelled id or type throws instead of
// leaving the level undamaged.
json& Component(json& level, const std::string& objectId, const std::string& type) {
  for (json& object : level["objects"])
    if (object["id"] == objectId)
      for (json& component : object["components"])
        if (component["type"] == type) return component;
  throw std::runtime_error("no " + type + " on " + objectId);
}

struct FaultCase {
  const char* what;
  std::function<void(json&)> damage;
  const char* logged;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.what;
}

class CarSetUpFault : public CarsTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CarSetUpFault, IsLoggedByNameAndCostsNoMove) {
  const FaultCase& c = GetParam();
  json level = json::parse(CarLevel({{{0, 0, 0, 12}}}));
  c.damage(level);
  Asset("levels/test/damaged.prefab", level.dump());
  // Opened before the level loads and read after the tap, so a fault logged at either moment is
  // caught.
  engine::log::Capture log;
  PlayTemplate("levels/test/damaged.prefab");
  const int before = Moves().NumberOfMove;
  TapWorld(Car(1).transform().position());
  EXPECT_TRUE(log.Contains(c.logged, engine::log::Level::Error)) << c.logged;
  EXPECT_EQ(Moves().NumberOfMove, before);
}

// Nulling rayPos[1] keeps the array's length, and index 7 lies past 2, the last of three
// materials. The names given here become test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CarSetUpFault,
    ::testing::Values(
        FaultCase{"unset_front_probe",
                  [](json& l) { Component(l, "car-1", "VehicleController").erase("FrontBumper"); },
                  "VehicleController on 'Car 1': FrontBumper is not set"},
        FaultCase{
            "unset_probe_origin",
            [](json& l) { Component(l, "car-1-front", "BumperCheck")["rayPos"][1] = nullptr; },
            "BumperCheck on 'car-1-front': rayPos[1] is not set"},
        FaultCase{
            "light_index_beyond_the_body_materials",
            [](json& l) { Component(l, "car-1-body", "LightController")["headlightIndex"] = 7; },
            "LightController on 'Body': headlightIndex 7 is outside the body's 3 materials"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace cars_test
