#include "hex/HexLevelWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "hex/TileLook.h"

namespace hextools {
namespace {

using Json = nlohmann::ordered_json;
namespace look = tile_look;

constexpr int kTileLayer = 8;
constexpr uint32_t kTileMask = 1u << kTileLayer;
constexpr double kTileRadius = 0.6;  // centre to corner; corners point along x
constexpr double kTileHalfHeight = 0.15;
constexpr double kProbeRange = 10.0;

// Six decimals, as the hand-made levels are written; the same text on every platform.
double Round(double v) {
  const double r = std::round(v * 1e6) / 1e6;
  return r == 0 ? 0.0 : r;  // no "-0.0"
}

Json Vec(double x, double y, double z) {
  return Json::array({Round(x), Round(y), Round(z)});
}

Json Asset(const std::string& path) {
  return {{"asset", path}};
}

Json Object(const std::string& id, const std::string& name, const std::string& parent) {
  return {{"id", id}, {"name", name}, {"parent", parent}};
}

Json Mesh(const char* mesh) {
  return {{"type", "MeshFilter"}, {"mesh", Asset(mesh)}};
}

Json Renderer(std::initializer_list<std::string> materials) {
  Json list = Json::array();
  for (const std::string& m : materials) list.push_back(Asset(m));
  return {{"type", "MeshRenderer"}, {"materials", list}};
}

Json HexPoints() {
  Json points = Json::array();
  for (double y : {-kTileHalfHeight, kTileHalfHeight})
    for (int corner = 0; corner < kSides; ++corner) {
      // Corners at 0, 60, ... degrees from +x, between the sides.
      static constexpr double kCornerX[] = {1, 0.5, -0.5, -1, -0.5, 0.5};
      static constexpr double kCornerZ[] = {0, kHalfSqrt3, kHalfSqrt3, 0, -kHalfSqrt3, -kHalfSqrt3};
      points.push_back(Vec(kTileRadius * kCornerX[corner], y, kTileRadius * kCornerZ[corner]));
    }
  return points;
}

// A box piece of a tile: `along` is the side whose direction its length follows.
Json Box(const std::string& id, const std::string& name, const std::string& parent, Point centre,
         double height, int along, Point size, double thickness, const char* material) {
  Json o = Object(id, name, parent);
  o["transform"] = {{"position", Vec(centre.x, height, centre.z)},
                    {"euler", Vec(0, along * kSideDegrees, 0)},
                    {"scale", Vec(size.x, thickness, size.z)}};
  o["components"] = Json::array({Mesh(look::kBoxMesh), Renderer({material})});
  return o;
}

Json Disc(const std::string& id, const std::string& name, const std::string& parent,
          double radius) {
  Json o = Object(id, name, parent);
  const double s = radius / look::kCylinderRadius;
  o["transform"] = {{"position", Vec(0, look::kRoadHeight, 0)},
                    {"scale", Vec(s, look::kRoadThickness, s)}};
  o["components"] = Json::array({Mesh(look::kCylinderMesh), Renderer({look::kRoadMaterial})});
  return o;
}

void AddRoads(Json& objects, const BoardTile& tile, const std::string& tileId,
              const std::string& n) {
  const RoadPattern& p = tile.pattern;
  for (int s = 0; s < kSides; ++s) {
    if (!p.Road(s)) continue;
    const Point d = Direction(s);
    const std::string side = std::to_string(s);
    const double half = look::kSpokeLength / 2;
    objects.push_back(Box("road-" + n + "-" + side, "Road " + side, tileId,
                          {d.x * half, d.z * half}, look::kRoadHeight, s,
                          {look::kRoadWidth, look::kSpokeLength}, look::kRoadThickness,
                          look::kRoadMaterial));
    const double length = look::kSpokeLength - look::kKerbFrom;
    const double middle = look::kKerbFrom + length / 2;
    for (bool left : {true, false}) {
      if (!(left ? p.KerbLeft(s) : p.KerbRight(s))) continue;
      const double lateral = left ? -look::kKerbOffset : look::kKerbOffset;  // along d's right
      const Point right{d.z, -d.x};
      objects.push_back(Box("kerb-" + n + "-" + side + (left ? "-l" : "-r"),
                            std::string("Kerb ") + side + (left ? " left" : " right"), tileId,
                            {d.x * middle + right.x * lateral, d.z * middle + right.z * lateral},
                            look::kKerbHeight, s, {look::kKerbWidth, length}, look::kKerbThickness,
                            look::kKerbMaterial));
    }
  }
  if (p.RoadCount() == 1)
    objects.push_back(Disc("end-" + n, "Dead End", tileId, look::kDeadEndRadius));
  else if (p.RoadCount() > 1)
    objects.push_back(Disc("hub-" + n, "Hub", tileId, look::kHubRadius));
}

void AddTruck(Json& objects, const BoardTile& tile, const std::string& tileId,
              const std::string& n) {
  const std::string id = tile.truck->id.empty() ? "truck-" + n : tile.truck->id;
  Json truck = Object(id, "Truck", tileId);
  truck["transform"] = {{"euler", Vec(0, tile.truck->facing * kSideDegrees, 0)}};
  truck["components"] = Json::array();
  objects.push_back(truck);
  Json body = Object("truck-body-" + n, "Body", id);
  body["transform"] = {{"position", Vec(0, 0.3, -0.05)}, {"scale", Vec(0.3, 0.25, 0.45)}};
  body["components"] =
      Json::array({Mesh(look::kBoxMesh), Renderer({"materials/CarBody.material"})});
  objects.push_back(body);
  // The cab at the front shows which way the truck looks.
  Json cab = Object("truck-cab-" + n, "Cab", id);
  cab["transform"] = {{"position", Vec(0, 0.27, 0.24)}, {"scale", Vec(0.28, 0.2, 0.16)}};
  cab["components"] = Json::array({Mesh(look::kBoxMesh), Renderer({"materials/Glass.material"})});
  objects.push_back(cab);
}

void AddTile(Json& objects, const BoardTile& tile, size_t index) {
  const std::string n = std::to_string(index);
  const std::string id = tile.id.empty() ? "tile-" + n : tile.id;
  const Point at = CentreOf(tile.at);
  Json slot = {{"type", "GridContainer"}};
  if (tile.truck)
    slot["activetruck"] = {{"ref", tile.truck->id.empty() ? "truck-" + n : tile.truck->id}};
  Json o = Object(id, tile.name.empty() ? "Tile " + n : tile.name, "board");
  o["layer"] = kTileLayer;
  o["transform"] = {{"position", Vec(at.x, 0, at.z)},
                    {"euler", Vec(0, tile.turn * kSideDegrees, 0)}};
  o["components"] =
      Json::array({{{"type", "HexaTile"}},
                   {{"type", "RayDetector"},
                    {"maxRaycastDistance", kProbeRange},
                    {"raycastLayerMask", {{"value", kTileMask}}}},
                   slot,
                   {{"type", "BlackoutController"}},
                   {{"type", "ConvexHullCollider"}, {"points", HexPoints()}},
                   Mesh("meshes/HexFlat.mesh"),
                   Renderer({"materials/hex/HexRoad.material", "materials/hex/HexRoad.material"})});
  objects.push_back(o);
  AddRoads(objects, tile, id, n);
  if (tile.truck) AddTruck(objects, tile, id, n);
}

}  // namespace

Framing FrameBoard(const HexBoard& board) {
  double left = 0, right = 0, bottom = 0, top = 0;
  bool first = true;
  for (const BoardTile& tile : board.tiles()) {
    const Point c = CentreOf(tile.at);
    if (first) {
      left = right = c.x;
      bottom = top = c.z;
      first = false;
    }
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    bottom = std::min(bottom, c.z);
    top = std::max(top, c.z);
  }
  const double halfWidth = (right - left) / 2 + kTileRadius + kFrameMargin;
  const double halfHeight = (top - bottom) / 2 + kTileApothem + kFrameMargin;
  Framing f;
  f.orthographicSize =
      std::max({kSmallestFrame, halfWidth / kScreenAspect, halfHeight / (1 - kHudShare)});
  f.orthographicSize = std::ceil(f.orthographicSize * 20) / 20;  // a round figure, 0.05 steps
  f.x = Round((left + right) / 2);
  // The camera looks a little above the board, so the board sits in the free space below the HUD.
  f.z = Round((bottom + top) / 2 + kHudShare * f.orthographicSize);
  return f;
}

std::string WriteHexLevel(const HexBoard& board) {
  Json objects = Json::array();
  objects.push_back(
      {{"id", "level"},
       {"name", board.name().empty() ? "Hex Level" : board.name()},
       {"components", Json::array({{{"type", "LevelPrefab"}, {"priorityLevel", 0}}})}});
  const Framing frame = FrameBoard(board);
  Json camera = Object("camera", "Main Camera", "level");
  camera["tag"] = "MainCamera";
  camera["transform"] = {{"position", Vec(frame.x, kCameraHeight, frame.z)},
                         {"euler", Vec(90, 0, 0)}};
  camera["components"] =
      Json::array({{{"type", "Camera"},
                    {"orthographic", true},
                    {"orthographicSize", Round(frame.orthographicSize)},
                    {"backgroundColor", {0.1, 0.12, 0.2, 1}}},
                   {{"type", "TileDetector"}, {"layerMask", {{"value", kTileMask}}}}});
  objects.push_back(camera);
  Json background = Object("background", "Background", "level");
  background["components"] =
      Json::array({Renderer({"materials/hex/HexBackground.material"}),
                   {{"type", "ColorController"},
                    {"colorPalette", Asset("data/HexColorPalette.asset")},
                    {"delta", 0.25},
                    {"backgroundMat", Asset("materials/hex/HexBackground.material")},
                    {"bgTransitionSpeed", 1.5}}});
  objects.push_back(background);
  Json gaps = Object("gaps", "Gaps", "level");
  gaps["tag"] = "Empty";
  gaps["transform"] = {{"position", Vec(frame.x, -0.6, frame.z)}};
  gaps["components"] = Json::array({{{"type", "BoxCollider"}, {"size", Vec(60, 0.2, 60)}}});
  objects.push_back(gaps);
  Json root = Object("board", "Board", "level");
  root["components"] = Json::array({{{"type", "HexaSuffler"}}});
  objects.push_back(root);
  // The win pays through the drop effect, from the middle of the board.
  Json reward = Object("reward", "Reward", "level");
  reward["components"] = Json::array({{{"type", "HexLevelReward"},
                                       {"board", {{"ref", "board"}, {"component", "Transform"}}},
                                       {"rewardVariable", Asset("data/remote/HexReward.asset")}}});
  objects.push_back(reward);
  for (size_t i = 0; i < board.size(); ++i) AddTile(objects, board.tiles()[i], i);

  // One object per line, as the hand-made levels are written.
  std::string out = "{ \"objects\": [\n";
  for (size_t i = 0; i < objects.size(); ++i)
    out += "  " + objects[i].dump() + (i + 1 < objects.size() ? ",\n" : "\n");
  return out + "] }\n";
}

}  // namespace hextools
