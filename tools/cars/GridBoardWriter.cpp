#include "cars/GridBoardWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace cartools {
namespace {

using Json = nlohmann::ordered_json;

// The level writer's camera looks down at 55 degrees from 24 units away; its up axis on screen
// runs along (0, cos 55, sin 55) in the world.
constexpr float kTilt = 0.819152f;  // sine of the pitch
constexpr float kCos = 0.573576f;
constexpr float kDistance = 24.f;
constexpr float kScreenAspect = 0.5625f;  // portrait 9:16
constexpr float kHudShare = 0.16f;        // of the screen's height, at the top, kept clear
constexpr float kSmallestFrame = 6.f;     // small boards are not blown up past this

class Objects {
 public:
  explicit Objects(Json& objects) {
    for (Json& o : objects) byId_[o.at("id").get<std::string>()] = &o;
  }

  // The level writer's objects are looked up by the ids it gives them; a missing one means the
  // writer's form changed under this file.
  Json& operator[](const std::string& id) {
    auto it = byId_.find(id);
    if (it == byId_.end())
      throw std::logic_error("the level writer wrote no object '" + id + "' to lengthen or fit");
    return *it->second;
  }

 private:
  std::map<std::string, Json*> byId_;
};

// Written to a thousandth, as the hand-made levels are.
double Rounded(float value) {
  return std::round(static_cast<double>(value) * 1000) / 1000;
}

Json& Component(Json& object, const char* type) {
  for (Json& c : object.at("components"))
    if (c.at("type") == type) return c;
  throw std::logic_error("the level writer's object '" + object.at("id").get<std::string>() +
                         "' has no " + type);
}

void SetZ(Json& object, const char* field, float z) {
  Json& transform = object["transform"];
  if (!transform.contains(field)) transform[field] = {0, 0, 0};
  transform[field][2] = Rounded(z);
}

// The writer's car is two cells long; a longer one keeps its width, its probes 0.3 inside the
// bumpers with the same reach, and its effects at its ends.
void Lengthen(Objects& objects, int n, int cells) {
  const std::string id = "car-" + std::to_string(n);
  const float length = CarLength(cells), half = length / 2;
  Component(objects[id], "BoxCollider")["size"][2] = Rounded(length);
  SetZ(objects[id + "-front"], "position", half - 0.3f);
  SetZ(objects[id + "-rear"], "position", -(half - 0.3f));
  SetZ(objects[id + "-body"], "scale", length);
  SetZ(objects[id + "-front-fx"], "position", half);
  SetZ(objects[id + "-rear-fx"], "position", -half);
  SetZ(objects[id + "-exhaust"], "position", -half);
}

}  // namespace

// The board is centred in the part of the screen below the HUD: the camera is raised along its
// up axis by about the HUD's half share of the screen. The margins take in the road's rim.
float FramingSize(int columns, int rows) {
  const float halfWidth = static_cast<float>(columns) * kGridCell / 2 + 0.55f;
  const float halfHeight = static_cast<float>(rows) * kGridCell / 2 * kTilt + 1.1f;
  return std::max({halfWidth / kScreenAspect, halfHeight / (1 - kHudShare), kSmallestFrame});
}

std::string WriteGridBoard(const GridBoard& board) {
  Json document = Json::parse(WriteCarLevel(ToLayout(board)));
  Json& list = document.at("objects");
  Objects objects(list);
  for (size_t i = 0; i < board.cars.size(); ++i)
    if (board.cars[i].length != 2) Lengthen(objects, static_cast<int>(i + 1), board.cars[i].length);

  // The road covers the grid and a half-cell rim; the gradient backdrop shows around it.
  const float width = static_cast<float>(board.columns) * kGridCell + kGridCell;
  const float depth = static_cast<float>(board.rows) * kGridCell + kGridCell;
  objects["ground"]["transform"]["scale"] = {Rounded(width), 0.1, Rounded(depth)};
  const float size = FramingSize(board.columns, board.rows);
  Json& camera = objects["camera"];
  Component(camera, "Camera")["orthographicSize"] = Rounded(size);
  // The road lies 0.45 below the cars' path, which shows it 0.26 lower on screen.
  const float raise = kHudShare * size - 0.2f;
  camera["transform"]["position"] = {0, Rounded(kDistance * kTilt + raise * kCos),
                                     Rounded(-kDistance * kCos + raise * kTilt)};

  // One object per line, as the level writer and the hand-made levels write them.
  std::string out = "{ \"objects\": [\n";
  for (size_t i = 0; i < list.size(); ++i)
    out += "  " + list[i].dump() + (i + 1 < list.size() ? ",\n" : "\n");
  return out + "] }\n";
}

}  // namespace cartools
