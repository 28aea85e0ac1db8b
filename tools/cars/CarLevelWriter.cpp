#include "cars/CarLevelWriter.h"

#include <nlohmann/json.hpp>

namespace cartools {
namespace {

using Json = nlohmann::ordered_json;

const char* const kBodies[] = {"CarBody", "CarBodyBlue", "CarBodyYellow", "CarBodyGreen",
                               "CarBodyPurple"};

Json Ref(const std::string& id, const char* component) {
  return {{"ref", id}, {"component", component}};
}

Json Asset(const std::string& path) {
  return {{"asset", path}};
}

Json Mesh() {
  return {{"type", "MeshFilter"}, {"mesh", Asset("meshes/Box.mesh")}};
}

Json Renderer(std::initializer_list<std::string> materials) {
  Json list = Json::array();
  for (const std::string& m : materials) list.push_back(Asset("materials/" + m + ".material"));
  return {{"type", "MeshRenderer"}, {"materials", list}};
}

Json Object(const std::string& id, const std::string& name, const std::string& parent) {
  return {{"id", id}, {"name", name}, {"parent", parent}};
}

Json Effect(float lifetime, float speed, int count, const char* colour) {
  return {{"type", "ParticleSystem"},  {"duration", 0.5},
          {"looping", false},          {"playOnAwake", false},
          {"startLifetime", lifetime}, {"startSpeed", speed},
          {"startSize", 0.15},         {"startColor", colour},
          {"rateOverTime", 0},         {"bursts", Json::array({{{"time", 0}, {"count", count}}})},
          {"maxParticles", 40},        {"shape", "Hemisphere"},
          {"shapeRadius", 0.2},        {"simulationSpace", "World"}};
}

void AddBumper(Json& objects, const std::string& car, const char* side, float z, float yaw) {
  const std::string id = car + "-" + side;
  Json bumper = Object(id, side[0] == 'f' ? "Front Bumper" : "Rear Bumper", car);
  bumper["layer"] = 8;
  bumper["transform"] = {{"position", {0, 0, z}}, {"euler", {0, yaw, 0}}};
  bumper["components"] = Json::array(
      {{{"type", "BumperCheck"},
        {"range", 0.5},
        {"rayPos", Json::array({Ref(id + "-l", "Transform"), Ref(id + "-r", "Transform")})}}});
  objects.push_back(bumper);
  for (const char* end : {"l", "r"}) {
    Json ray = Object(id + "-" + end, "Ray", id);
    ray["layer"] = 8;
    ray["transform"] = {{"position", {end[0] == 'l' ? -0.3 : 0.3, 0, 0}}};
    objects.push_back(ray);
  }
}

void AddCar(Json& objects, const LayoutCar& car, int n) {
  const std::string id = "car-" + std::to_string(n), path = "path-" + std::to_string(n);
  const float dx = car.heading == Heading::East ? 1.f : car.heading == Heading::West ? -1.f : 0.f;
  const float dz = car.heading == Heading::North ? 1.f : car.heading == Heading::South ? -1.f : 0.f;
  const float fromX = car.x - dx * kPathBehind, fromZ = car.z - dz * kPathBehind;
  const float toX = dx != 0 ? dx * kPathExit : car.x, toZ = dz != 0 ? dz * kPathExit : car.z;
  const float length = std::abs(toX - fromX) + std::abs(toZ - fromZ);

  Json spline = Object(path, "Path " + std::to_string(n), "level");
  spline["components"] = Json::array({{{"type", "SplinePath"},
                                       {"points", {{fromX, 0, fromZ}, {toX, 0, toZ}}},
                                       {"mode", "Linear"}}});
  objects.push_back(spline);

  auto call = [&](const char* method) {
    return Json{
        {"calls", Json::array({{{"target", Ref(id, "VehicleController")}, {"method", method}}})}};
  };
  Json body = Object(id, "Car " + std::to_string(n), "level");
  body["tag"] = "Car";
  body["layer"] = 8;
  body["components"] =
      Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {0.8, 0.6, 1.8}}},
                   {{"type", "SplineFollower"},
                    {"spline", Ref(path, "SplinePath")},
                    {"follow", false},
                    {"direction", "Forward"},
                    {"followSpeed", 8},
                    {"startPosition", kPathBehind / length},
                    {"clipFrom", 0},
                    {"clipTo", 1},
                    {"wrapMode", "Stop"},
                    {"facing", "PathForward"},
                    {"onEndReached", call("DoneWithPath")},
                    {"onBeginningReached", call("StartReturn")}},
                   {{"type", "VehicleController"},
                    {"_follower", Ref(id, "SplineFollower")},
                    {"rearFX", Ref(id + "-rear-fx", "ParticleSystem")},
                    {"FrontFX", Ref(id + "-front-fx", "ParticleSystem")},
                    {"FrontBumper", Ref(id + "-front", "BumperCheck")},
                    {"RearBumper", Ref(id + "-rear", "BumperCheck")},
                    {"Lights", Json::array({Ref(id + "-body", "LightController")})},
                    {"exhaustFX", Ref(id + "-exhaust", "ParticleSystem")}}});
  objects.push_back(body);
  AddBumper(objects, id, "front", 0.6f, 0);
  AddBumper(objects, id, "rear", -0.6f, 180);

  Json shell = Object(id + "-body", "Body", id);
  shell["layer"] = 8;
  shell["components"] = Json::array({Mesh(),
                                     Renderer({kBodies[(n - 1) % 5], "CarLight", "CarLight"}),
                                     {{"type", "LightController"},
                                      {"bodyMesg", Ref(id + "-body", "MeshRenderer")},
                                      {"lights", Json::array({Ref(id + "-lamp", "MeshRenderer")})},
                                      {"headlightIndex", 1},
                                      {"taillightIndex", 2}}});
  shell["transform"] = {{"scale", {0.8, 0.5, 1.8}}};
  objects.push_back(shell);
  Json lamp = Object(id + "-lamp", "Roof Lamp", id);
  lamp["layer"] = 8;
  lamp["transform"] = {{"position", {0, 0.35, 0}}, {"scale", {0.3, 0.15, 0.3}}};
  lamp["components"] = Json::array({Mesh(), Renderer({"CarLight"})});
  objects.push_back(lamp);

  struct Fx {
    const char* suffix;
    const char* name;
    float y, z, lifetime, speed;
    int count;
    const char* colour;
  };
  for (const Fx& fx : {Fx{"-front-fx", "Front Crash", 0.2f, 0.9f, 0.4f, 3, 14, "#FFD24AFF"},
                       Fx{"-rear-fx", "Rear Crash", 0.2f, -0.9f, 0.4f, 3, 14, "#FFD24AFF"},
                       Fx{"-exhaust", "Exhaust", 0.1f, -0.9f, 0.6f, 1, 6, "#9A9A9AB0"}}) {
    Json effect = Object(id + fx.suffix, fx.name, id);
    effect["transform"] = {{"position", {0, fx.y, fx.z}}};
    effect["components"] = Json::array({Effect(fx.lifetime, fx.speed, fx.count, fx.colour)});
    objects.push_back(effect);
  }
}

void AddWall(Json& objects, const LayoutWall& wall, int n) {
  const std::string id = "wall-" + std::to_string(n);
  Json box = Object(id, "Wall " + std::to_string(n), "level");
  box["tag"] = "Wall";
  box["transform"] = {{"position", {wall.x, 0, wall.z}}};
  box["components"] =
      Json::array({{{"type", "BoxCollider"}, {"size", {wall.sizeX, 0.6, wall.sizeZ}}}});
  objects.push_back(box);
  Json mesh = Object(id + "-mesh", "Wall Mesh", id);
  mesh["transform"] = {{"scale", {wall.sizeX, 0.6, wall.sizeZ}}};
  mesh["components"] = Json::array({Mesh(), Renderer({"Wall"})});
  objects.push_back(mesh);
}

}  // namespace

std::string WriteCarLevel(const Layout& layout) {
  Json cars = Json::array();
  for (size_t i = 0; i < layout.cars.size(); ++i)
    cars.push_back(Ref("car-" + std::to_string(i + 1), "VehicleController"));
  Json objects = Json::array();
  objects.push_back({{"id", "level"},
                     {"name", layout.name},
                     {"components", Json::array({{{"type", "LevelPrefab"}, {"priorityLevel", 0}},
                                                 {{"type", "IngameManager"}},
                                                 {{"type", "LevelController"}, {"cars", cars}}})}});
  Json camera = Object("camera", "Main Camera", "level");
  camera["tag"] = "MainCamera";
  camera["transform"] = {{"position", {0, 19.66, -13.766}}, {"euler", {55.0, 0, 0}}};
  camera["components"] = Json::array({{{"type", "Camera"},
                                       {"orthographic", true},
                                       {"orthographicSize", 10},
                                       {"backgroundColor", "#2B3A4AFF"}}});
  objects.push_back(camera);
  Json board = Object("board", "Board", "level");
  board["transform"] = {{"position", {0, -0.35, 0}}, {"scale", {12, 0.1, 12}}};
  board["components"] = Json::array({Renderer({"Background"})});
  objects.push_back(board);
  Json ground = Object("ground", "Ground", "level");
  ground["transform"] = {{"position", {0, -0.45, 0}}, {"scale", {12.5, 0.1, 14}}};
  ground["components"] = Json::array({Mesh(), Renderer({"Road"})});
  objects.push_back(ground);
  for (size_t i = 0; i < layout.cars.size(); ++i)
    AddCar(objects, layout.cars[i], static_cast<int>(i + 1));
  for (size_t i = 0; i < layout.walls.size(); ++i)
    AddWall(objects, layout.walls[i], static_cast<int>(i + 1));

  // One object per line, as the hand-made levels are written.
  std::string out = "{ \"objects\": [\n";
  for (size_t i = 0; i < objects.size(); ++i)
    out += "  " + objects[i].dump() + (i + 1 < objects.size() ? ",\n" : "\n");
  return out + "] }\n";
}

}  // namespace cartools
