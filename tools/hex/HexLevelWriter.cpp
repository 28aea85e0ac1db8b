/*
 * Builds the level as a JSON array of template instances, then prints that array as text.
 * WriteHexLevel places the fixed objects first and calls AddTile for each tile in board order,
 * which appends the tile and, right after it, the truck it carries. Objects are tied together by
 * id alone, through parents and references, so an id has to be spelled the same wherever it
 * occurs.
 */
#include "hex/HexLevelWriter.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>

#include "hex/TileLook.h"

namespace hextools {
namespace {

using Json = nlohmann::ordered_json;
namespace look = tile_look;

constexpr std::array<std::array<double, 4>, kTruckColours> kTruckPaint = {{
    {0.91, 0.42, 0.33, 1},  // coral
    {0.98, 0.72, 0.25, 1},  // marigold
    {0.3, 0.56, 0.86, 1},   // cornflower
    {0.56, 0.42, 0.8, 1},   // violet
}};

// Six decimals, as the hand-made levels are written; the same text on every platform.
double Round(double v) {
  const double r = std::round(v * 1e6) / 1e6;
  // Zero compares equal to -0.0, so a tiny negative such as -1e-7, which rounds to -0.0, is caught
  // here too.
  return r == 0 ? 0.0 : r;  // no "-0.0"
}

Json Vec(double x, double y, double z) {
  return Json::array({Round(x), Round(y), Round(z)});
}

Json Instance(const std::string& id, const char* templatePath, const std::string& parent) {
  return {{"id", id}, {"template", {{"asset", templatePath}}}, {"parent", parent}};
}

Json On() {
  return {{"active", true}};
}

// The pieces of the kit's tile that the pattern shows, switched on.
Json PatternOverrides(const RoadPattern& p) {
  Json overrides = Json::object();
  for (int s = 0; s < kSides; ++s) {
    if (!p.Road(s)) continue;
    overrides[look::SpokePiece(s)] = On();
    if (p.KerbLeft(s)) overrides[look::KerbPiece(s, true)] = On();
    if (p.KerbRight(s)) overrides[look::KerbPiece(s, false)] = On();
  }
  // One road gets the turning circle, two or more get the hub, and a grass tile gets neither, so
  // its overrides stay empty.
  if (p.RoadCount() == 1)
    overrides[look::kDeadEndPiece] = On();
  else if (p.RoadCount() > 1)
    overrides[look::kHubPiece] = On();
  return overrides;
}

void AddTile(Json& objects, const BoardTile& tile, size_t index, int& trucks) {
  const std::string n = std::to_string(index);
  const std::string id = tile.id.empty() ? "tile-" + n : tile.id;
  // Settled before either object is built, because the tile's activetruck and the truck's own id
  // must be the same string.
  const std::string truckId = tile.truck && !tile.truck->id.empty() ? tile.truck->id : "truck-" + n;
  const Point at = CentreOf(tile.at);
  Json o = Instance(id, look::kTileTemplate, "board");
  o["name"] = tile.name.empty() ? "Tile " + n : tile.name;
  o["transform"] = {{"position", Vec(at.x, 0, at.z)},
                    {"euler", Vec(0, tile.turn * kSideDegrees, 0)}};
  Json overrides = PatternOverrides(tile.pattern);
  if (tile.truck)
    overrides[look::kTileRoot] = {
        {"components", {{"GridContainer", {{"activetruck", {{"ref", truckId}}}}}}}};
  if (!overrides.empty()) o["overrides"] = overrides;
  objects.push_back(o);
  if (!tile.truck) return;
  Json truck = Instance(truckId, look::kTruckTemplate, id);
  // The truck's parent is the tile, so facing is written as it stands, without adding the tile's
  // turn.
  truck["transform"] = {{"euler", Vec(0, tile.truck->facing * kSideDegrees, 0)}};
  // The counter moves on only for tiles that carry a truck, so with four colours the fifth truck
  // is coral again.
  const auto& paint = kTruckPaint[static_cast<size_t>(trucks++ % kTruckColours)];
  truck["overrides"] = {
      {look::kTruckRoot,
       {{"components",
         {{"CarPaint", {{"color", Json::array({paint[0], paint[1], paint[2], paint[3]})}}}}}}}};
  objects.push_back(truck);
}

}  // namespace

std::string WriteHexLevel(const HexBoard& board) {
  Json objects = Json::array();
  objects.push_back(
      {{"id", "level"},
       {"name", board.name().empty() ? "Hex Level" : board.name()},
       {"components", Json::array({{{"type", "LevelPrefab"}, {"priorityLevel", 0}}})}});
  Json camera = Instance("camera", look::kCameraTemplate, "level");
  // This reference, the id of the board instance below and the parent given in AddTile are one
  // name and have to change together.
  camera["overrides"] = {
      {look::kCameraRoot, {{"components", {{"BoardView", {{"board", {{"ref", "board"}}}}}}}}}};
  objects.push_back(camera);
  objects.push_back(Instance("background", look::kBackgroundTemplate, "level"));
  objects.push_back(Instance("board", look::kBoardTemplate, "level"));
  int trucks = 0;
  for (size_t i = 0; i < board.size(); ++i) AddTile(objects, board.tiles()[i], i, trucks);

  // One object per line, as the hand-made levels are written.
  std::string out = "{ \"objects\": [\n";
  // dump() without an indent keeps an object on one line; the last one takes no comma, which JSON
  // does not allow.
  for (size_t i = 0; i < objects.size(); ++i)
    out += "  " + objects[i].dump() + (i + 1 < objects.size() ? ",\n" : "\n");
  return out + "] }\n";
}

}  // namespace hextools
