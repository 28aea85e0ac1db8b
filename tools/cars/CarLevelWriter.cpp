#include "cars/CarLevelWriter.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace cartools {
namespace {

using Json = nlohmann::ordered_json;

// The car kit's body colours, given to the cars in turn.
const float kPaints[][4] = {{0.85f, 0.2f, 0.18f, 1},
                            {0.2f, 0.45f, 0.85f, 1},
                            {0.95f, 0.75f, 0.15f, 1},
                            {0.25f, 0.7f, 0.35f, 1},
                            {0.55f, 0.3f, 0.75f, 1}};

// Four decimals: the files stay readable, and the game and the tools read the same numbers.
double Round(float v) {
  const double r = std::round(static_cast<double>(v) * 1e4) / 1e4;
  return r == 0 ? 0.0 : r;  // no "-0.0"
}

Json Point(float x, float z) {
  return Json::array({Round(x), 0, Round(z)});
}

Json Ref(const std::string& id, const char* component) {
  return {{"ref", id}, {"component", component}};
}

Json Instance(const std::string& id, const char* kit, const std::string& name) {
  return {{"id", id},
          {"template", {{"asset", std::string("kits/cars/") + kit + ".prefab"}}},
          {"parent", "level"},
          {"name", name}};
}

float Yaw(Heading heading) {
  switch (heading) {
    case Heading::North:
      return 0;
    case Heading::East:
      return 90;
    case Heading::South:
      return 180;
    case Heading::West:
      return -90;
  }
  return 0;
}

struct Direction {
  float dx, dz;
};

Direction Along(Heading heading) {
  return {heading == Heading::East   ? 1.f
          : heading == Heading::West ? -1.f
                                     : 0.f,
          heading == Heading::North   ? 1.f
          : heading == Heading::South ? -1.f
                                      : 0.f};
}

Json Car(const LayoutCar& car, int n) {
  if (car.length != 2 && car.length != 3)
    throw std::invalid_argument("car " + std::to_string(n) + " is " + std::to_string(car.length) +
                                " cells long; the kit has cars of 2 and 3 cells");
  const Direction d = Along(car.heading);
  const float toX = d.dx != 0 ? d.dx * kPathExit : car.x,
              toZ = d.dz != 0 ? d.dz * kPathExit : car.z;
  const float* paint = kPaints[(n - 1) % 5];
  Json out = Instance("car-" + std::to_string(n), car.length == 2 ? "Car2" : "Car3",
                      "Car " + std::to_string(n));
  out["transform"] = {{"position", Point(car.x, car.z)}, {"euler", {0, Yaw(car.heading), 0}}};
  out["overrides"] = {
      {"car",
       {{"components",
         {{"CarPaint", {{"color", {Round(paint[0]), Round(paint[1]), Round(paint[2]), 1}}}}}}}},
      {"path",
       {{"components",
         {{"SplinePath", {{"points", Json::array({Point(car.x, car.z), Point(toX, toZ)})}}}}}}}};
  return out;
}

Json Wall(const LayoutWall& wall, int n) {
  Json out = Instance("wall-" + std::to_string(n), "Wall", "Wall " + std::to_string(n));
  out["transform"] = {{"position", Point(wall.x, wall.z)}};
  if (wall.sizeX != 1 || wall.sizeZ != 1)
    out["transform"]["scale"] = {Round(wall.sizeX), 1, Round(wall.sizeZ)};
  return out;
}

// One exit where each lane leaves the board, in the order the cars first use them.
void AddExits(Json& objects, const std::vector<LayoutCar>& cars) {
  std::vector<std::pair<Json, Heading>> exits;
  for (const LayoutCar& car : cars) {
    const Direction d = Along(car.heading);
    const Json at =
        Point(d.dx != 0 ? d.dx * kBoardHalf : car.x, d.dz != 0 ? d.dz * kBoardHalf : car.z);
    bool known = false;
    for (const auto& [point, heading] : exits)
      known = known || (point == at && heading == car.heading);
    if (!known) exits.emplace_back(at, car.heading);
  }
  for (size_t i = 0; i < exits.size(); ++i) {
    Json exit = Instance("exit-" + std::to_string(i + 1), "Exit", "Exit " + std::to_string(i + 1));
    exit["transform"] = {{"position", exits[i].first}, {"euler", {0, Yaw(exits[i].second), 0}}};
    objects.push_back(std::move(exit));
  }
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
  objects.push_back(
      {{"id", "board"}, {"template", {{"asset", "kits/cars/Board.prefab"}}}, {"parent", "level"}});
  for (size_t i = 0; i < layout.cars.size(); ++i)
    objects.push_back(Car(layout.cars[i], static_cast<int>(i + 1)));
  for (size_t i = 0; i < layout.walls.size(); ++i)
    objects.push_back(Wall(layout.walls[i], static_cast<int>(i + 1)));
  AddExits(objects, layout.cars);

  // One object per line, as the hand-made levels are written.
  std::string out = "{ \"objects\": [\n";
  for (size_t i = 0; i < objects.size(); ++i)
    out += "  " + objects[i].dump() + (i + 1 < objects.size() ? ",\n" : "\n");
  return out + "] }\n";
}

}  // namespace cartools
