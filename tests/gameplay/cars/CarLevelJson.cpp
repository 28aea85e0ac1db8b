/*
 * Turns a plain description of cars, walls and an optional buy button into the JSON text of a
 * level. The entry function writes the level root and the camera, then passes one shared object
 * array to helpers that append each car with its path and child parts, and finally dumps the array
 * as text. Objects are linked only by id strings, many of them built from the car's number, so a
 * reference can be written before the object it names. Changing how an id is built means changing
 * every place that builds it.
 */
#include "CarLevelJson.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace cars_test {

using nlohmann::json;

namespace {

// The car's box is twice this long, so its ends lie at z 0.9 and -0.9 and the probes at 0.6 and
// -0.6.
constexpr float kHalfLength = 0.9f;
constexpr float kProbeInset = 0.3f;  // probe origins sit this far inside the car's ends
constexpr float kBehind = 2.f;       // path length behind the parked car

// nlohmann turns a list of pairs that each begin with a string into an object, so this gives one
// object with two keys, not nested arrays.
json Ref(const std::string& id, const char* component) {
  return {{"ref", id}, {"component", component}};
}

// A single burst of eight particles at time 0 with no steady rate, idle until something plays it.
// The id doubles as the name, and `z` is measured along the parent car.
json Effect(const std::string& id, const std::string& parent, float z) {
  return {{"id", id},
          {"name", id},
          {"parent", parent},
          {"transform", {{"position", {0, 0.2, z}}}},
          {"components",
           {{{"type", "ParticleSystem"},
             {"looping", false},
             {"playOnAwake", false},
             {"duration", 0.5},
             {"rateOverTime", 0},
             {"bursts", {{{"time", 0}, {"count", 8}}}}}}}};
}

void AddCar(json& objects, int n, const CarSpec& c) {
  const std::string id = "car-" + std::to_string(n);
  const std::string path = "path-" + std::to_string(n);
  const float dx = c.endX - c.x, dz = c.endZ - c.z;
  // The end must differ from the parking place, because this distance is the divisor for the
  // direction below.
  const float ahead = std::hypot(dx, dz);
  const float ux = dx / ahead, uz = dz / ahead;
  // The path begins kBehind before the parked car, leaving it room to move backwards. A car at (0,
  // 0) with its end at (0, 12) gets a path from z -2 to z 12.
  objects.push_back(
      {{"id", path},
       {"name", path},
       {"parent", "level"},
       {"components",
        {{{"type", "SplinePath"},
          {"mode", "Linear"},
          {"points", {{c.x - kBehind * ux, 0, c.z - kBehind * uz}, {c.endX, 0, c.endZ}}}}}}});
  // The follower's end events call back into the controller on the same car, so both must use this
  // id.
  const json self = Ref(id, "VehicleController");
  // The car has no transform here; its place is given by startPosition, a fraction of the whole
  // path. With 12 ahead and 2 behind that is 2 / 14, about 0.143.
  objects.push_back(
      {{"id", id},
       {"name", "Car " + std::to_string(n)},
       {"parent", "level"},
       {"tag", "Car"},
       {"layer", 8},
       {"components",
        {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {0.8, 0.6, 2 * kHalfLength}}},
         {{"type", "SplineFollower"},
          {"spline", Ref(path, "SplinePath")},
          {"follow", false},
          {"startPosition", kBehind / (ahead + kBehind)},
          {"wrapMode", "Stop"},
          {"onEndReached", {{"calls", {{{"target", self}, {"method", "DoneWithPath"}}}}}},
          {"onBeginningReached", {{"calls", {{{"target", self}, {"method", "StartReturn"}}}}}}},
         {{"type", "VehicleController"},
          {"_follower", Ref(id, "SplineFollower")},
          {"rearFX", Ref(id + "-rear-fx", "ParticleSystem")},
          {"FrontFX", Ref(id + "-front-fx", "ParticleSystem")},
          {"FrontBumper", Ref(id + "-front", "BumperCheck")},
          {"RearBumper", Ref(id + "-rear", "BumperCheck")},
          {"Lights", {Ref(id + "-body", "LightController")}},
          {"exhaustFX", Ref(id + "-exhaust", "ParticleSystem")}}}}});
  // The rear bumper is turned by 180 degrees so that its own +Z points out of the back, letting
  // both ends use the same forward-looking probe.
  for (const bool front : {true, false}) {
    const std::string bumper = id + (front ? "-front" : "-rear");
    const float z = front ? kHalfLength - kProbeInset : -(kHalfLength - kProbeInset);
    objects.push_back(
        {{"id", bumper},
         {"name", bumper},
         {"parent", id},
         {"transform", {{"position", {0, 0, z}}, {"euler", {0, front ? 0 : 180, 0}}}},
         {"components",
          {{{"type", "BumperCheck"},
            {"rayPos", {Ref(bumper + "-l", "Transform"), Ref(bumper + "-r", "Transform")}}}}}});
    // Two ray origins, 0.3 to each side and so inside the 0.8 wide box. Under the turned rear
    // bumper, the one at x -0.3 lies on the car's +x side.
    for (const float x : {-0.3f, 0.3f})
      objects.push_back({{"id", bumper + (x < 0 ? "-l" : "-r")},
                         {"name", "Ray"},
                         {"parent", bumper},
                         {"transform", {{"position", {x, 0, 0}}}}});
  }
  // The order of the materials matters: headlightIndex 1 and taillightIndex 2 select the second
  // and third entries, and the first is the body's own.
  objects.push_back({{"id", id + "-body"},
                     {"name", "Body"},
                     {"parent", id},
                     {"components",
                      {{{"type", "MeshRenderer"},
                        {"materials",
                         {{{"asset", "materials/CarBody.material"}},
                          {{"asset", "materials/CarLight.material"}},
                          {{"asset", "materials/CarLight.material"}}}}},
                       {{"type", "LightController"},
                        {"bodyMesg", Ref(id + "-body", "MeshRenderer")},
                        {"lights", {Ref(id + "-lamp", "MeshRenderer")}},
                        {"headlightIndex", 1},
                        {"taillightIndex", 2}}}}});
  objects.push_back({{"id", id + "-lamp"},
                     {"name", "Lamp"},
                     {"parent", id},
                     {"components",
                      {{{"type", "MeshRenderer"},
                        {"materials", {{{"asset", "materials/CarLight.material"}}}}}}}});
  // These ids must match the ones the controller refers to above. The rear crash effect and the
  // exhaust share the tail position.
  objects.push_back(Effect(id + "-front-fx", id, kHalfLength));
  objects.push_back(Effect(id + "-rear-fx", id, -kHalfLength));
  objects.push_back(Effect(id + "-exhaust", id, -kHalfLength));
}

void AddBonusButton(json& objects) {
  objects.push_back({{"id", "bonus-canvas"},
                     {"name", "Bonus Canvas"},
                     {"parent", "level"},
                     {"components", {{{"type", "Canvas"}}}}});
  // Anchors and pivot at zero put the button's lower left corner on the canvas's, so it covers 120
  // by 60 from there. The click goes to the BonusMOVE on the same object, which in turn refers
  // back to the button.
  objects.push_back(
      {{"id", "buy"},
       {"name", "Buy"},
       {"parent", "bonus-canvas"},
       {"components",
        {{{"type", "RectTransform"},
          {"anchorMin", {0, 0}},
          {"anchorMax", {0, 0}},
          {"pivot", {0, 0}},
          {"sizeDelta", {120, 60}}},
         {{"type", "Image"}},
         {{"type", "Button"},
          {"onClick", {{"calls", {{{"target", Ref("buy", "BonusMOVE")}, {"method", "GetMove"}}}}}}},
         {{"type", "BonusMOVE"}, {"BuyButton", Ref("buy", "Button")}}}}});
}

}  // namespace

std::string CarLevel(const LevelSpec& spec, const std::string& name) {
  json objects = json::array();
  json cars = json::array();
  // Ids count from 1 while the vector counts from 0, so the first car is car-1. AddCar below is
  // given the same i + 1, and the two must stay in step.
  for (size_t i = 0; i < spec.cars.size(); ++i)
    cars.push_back(Ref("car-" + std::to_string(i + 1), "VehicleController"));
  // The other objects name "level" as their parent, directly or through another object, so this id
  // has to stay as it is.
  objects.push_back({{"id", "level"},
                     {"name", name},
                     {"components",
                      {{{"type", "LevelPrefab"}},
                       {{"type", "IngameManager"}},
                       {{"type", "LevelController"}, {"cars", cars}}}}});
  // Pitched by 90 degrees, the camera looks straight down, and without perspective the ground has
  // the same scale everywhere on screen.
  objects.push_back(
      {{"id", "camera"},
       {"name", "Main Camera"},
       {"parent", "level"},
       {"tag", "MainCamera"},
       {"transform", {{"position", {0, 20, 0}}, {"euler", {90, 0, 0}}}},
       {"components", {{{"type", "Camera"}, {"orthographic", true}, {"orthographicSize", 6}}}}});
  for (size_t i = 0; i < spec.cars.size(); ++i)
    AddCar(objects, static_cast<int>(i + 1), spec.cars[i]);
  // A wall's x and z are its centre and its sizes are full extents: x 0 with sizeX 4 reaches from
  // -2 to 2. Its height of 0.6 equals that of the cars' boxes.
  for (size_t i = 0; i < spec.walls.size(); ++i) {
    const WallSpec& w = spec.walls[i];
    objects.push_back(
        {{"id", "wall-" + std::to_string(i + 1)},
         {"name", "Wall " + std::to_string(i + 1)},
         {"parent", "level"},
         {"tag", "Wall"},
         {"transform", {{"position", {w.x, 0, w.z}}}},
         {"components", {{{"type", "BoxCollider"}, {"size", {w.sizeX, 0.6, w.sizeZ}}}}}});
  }
  if (spec.bonusButton) AddBonusButton(objects);
  // The inner braces are one key and its value, so the result is an object holding the array under
  // "objects".
  return json{{"objects", objects}}.dump();
}

}  // namespace cars_test
