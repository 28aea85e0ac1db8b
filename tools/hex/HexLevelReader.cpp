/*
 * Turns a level's JSON into a HexBoard, or throws HexLevelError saying what is wrong. Text is
 * parsed, its templates are expanded, and a Reader indexes the resulting objects by id and by
 * parent before it looks for the board. Tiles are the board's direct children, and each is read
 * for its cell, turn, probe, collider, pattern and truck. Roads and kerbs are recognised from the
 * boxes drawn below a tile, by material, direction and length. The collider has to be read before
 * the truck, whose height is tested against it.
 */
#include "hex/HexLevelReader.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <unordered_map>
#include <vector>

#include "hex/TileLook.h"

namespace hextools {
namespace {

using nlohmann::json;

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kAngleTolerance = 0.01;  // degrees
constexpr double kTruckOffCentre = 0.05;  // the probe starts at the truck, on the cell's line
constexpr int kMaxDepth = 64;             // parents above a truck before it counts as a cycle

// A pose in the board's plane: position, height and yaw (degrees).
struct Pose {
  // The height comes third here, while a position triple has it second, so brace lists must follow
  // this order.
  double x = 0, z = 0, y = 0, yaw = 0;
};

// Turns a vector so that +z goes towards +x: a yaw of 90 takes (0, 1) to (1, 0). This agrees with
// the side numbers, as Rotate(60 * s, {0, 1}) is Direction(s).
Point Rotate(double yaw, Point local) {
  const double c = std::cos(yaw * kRadians), s = std::sin(yaw * kRadians);
  return {local.x * c + local.z * s, -local.x * s + local.z * c};
}

// Gives `local` in the frame that `parent` is itself given in. Yaws add up unwrapped; StepsOf
// wraps them later, so 300 + 120 = 420 degrees comes out as side 1.
Pose Compose(const Pose& parent, const Pose& local) {
  const Point offset = Rotate(parent.yaw, {local.x, local.z});
  return {parent.x + offset.x, parent.z + offset.z, parent.y + local.y, parent.yaw + local.yaw};
}

// With a unit vector b this is how far a reaches along b.
double Dot(Point a, Point b) {
  return a.x * b.x + a.z * b.z;
}

// With b a unit vector the absolute value is the distance of point a from the line through the
// origin along b. With both unit vectors it is the sine of the angle between them.
double Cross(Point a, Point b) {
  return a.x * b.z - a.z * b.x;
}

// Both ends of the range count, because 359.995 leaves a remainder just under 360 and not one near
// 0.
bool NearWholeTurn(double degrees) {
  const double rest = std::fmod(std::abs(degrees), 360.0);
  return rest < kAngleTolerance || 360.0 - rest < kAngleTolerance;
}

// The defaults are the identity, which is what an object without a "transform" gets.
struct Transform {
  std::array<double, 3> position{0, 0, 0}, euler{0, 0, 0}, scale{1, 1, 1};
  bool Scaled() const {
    return std::abs(scale[0] - 1) > 1e-6 || std::abs(scale[1] - 1) > 1e-6 ||
           std::abs(scale[2] - 1) > 1e-6;
  }
  // Moves the height from second to third place and keeps just the turn about the vertical axis.
  Pose Local() const { return {position[0], position[2], position[1], euler[1]}; }
};

// A box piece below a tile, in the tile's frame.
struct Piece {
  std::string id;
  Point centre;
  Point axis;  // unit, along the box's length (its local +z)
  // Half the z scale of the box, which takes the box mesh to be one unit long.
  double halfLength = 0;
};

// Borrows the document and keeps pointers into it, so the JSON must outlive the reader and stay
// unchanged meanwhile.
class Reader {
 public:
  Reader(const json& document, std::string where) : document_(document), where_(std::move(where)) {
    if (!document_.is_object() || !document_.contains("objects") ||
        !document_["objects"].is_array())
      Fail("", "has no \"objects\" array");
    for (const json& o : document_["objects"]) {
      if (!o.is_object() || !o.contains("id") || !o["id"].is_string())
        Fail("", "has an object without a string \"id\"");
      const std::string id = o["id"].get<std::string>();
      if (!objects_.emplace(id, &o).second) Fail(id, "is defined twice");
      order_.push_back(id);
    }
    // A second pass, since a child may be listed before its parent. Children end up in document
    // order, which also becomes the order of the tiles handed to HexBoard.
    for (const std::string& id : order_)
      if (const std::string parent = Parent(id); !parent.empty()) {
        Object(parent);  // a parent that is missing is an error here, not a lost subtree
        children_[parent].push_back(id);
      }
  }

  // The board's own position and yaw are not looked at, because tiles are placed in the board's
  // frame; tilt and scale are refused.
  HexBoard Read() {
    std::string boardId;
    for (size_t i = 0; i < order_.size(); ++i) {
      const std::string& id = order_[i];
      if (!leveldoc::ComponentOf(Entry(i), "HexaSuffler")) continue;
      if (!boardId.empty()) Fail(id, "is a second board (HexaSuffler) after '" + boardId + "'");
      boardId = id;
    }
    if (boardId.empty()) Fail("", "has no board (an object with a HexaSuffler)");
    const Transform board = TransformOf(boardId);
    if (!NearWholeTurn(board.euler[0]) || !NearWholeTurn(board.euler[2]))
      Fail(boardId, "is tilted; the board must lie flat");
    if (board.Scaled()) Fail(boardId, "is scaled; probe ranges are measured on an unscaled board");

    std::vector<BoardTile> tiles;
    for (const std::string& id : Children(boardId)) {
      if (leveldoc::ComponentOf(Object(id), "HexaTile")) {
        tiles.push_back(ReadTile(id));
        continue;
      }
      // Other children may stay if all three angles are whole turns: 0 and 360 pass, 60 does not.
      const Transform t = TransformOf(id);
      if (!NearWholeTurn(t.euler[0]) || !NearWholeTurn(t.euler[1]) || !NearWholeTurn(t.euler[2]))
        Fail(id,
             "is a child of the board without a HexaTile, turned away from home: the solved "
             "test counts it, so the board could never be solved");
    }
    if (tiles.empty()) Fail(boardId, "has no tiles (children with a HexaTile)");
    // Has to run before the tiles are moved into the board below.
    CheckTapLayers(tiles);
    try {
      HexBoard result(std::move(tiles));
      result.SetName(RootName());
      return result;
    } catch (const std::invalid_argument& e) {
      Fail(boardId, std::string("has two tiles on one cell: ") + e.what());
    }
  }

 private:
  // Being noreturn, it lets callers use a value straight after its check, as ReadTile does with
  // *cell.
  [[noreturn]] void Fail(const std::string& id, const std::string& what) const {
    throw HexLevelError(leveldoc::Message(where_, id, what));
  }

  // The i-th object of the document, the one order_[i] names.
  const json& Entry(size_t i) const { return document_["objects"][i]; }

  const json& Object(const std::string& id) const {
    auto it = objects_.find(id);
    if (it == objects_.end()) Fail(id, "is referenced but not defined");
    return *it->second;
  }

  // An empty string stands for no parent, so an object with "parent": "" counts as a root as well.
  std::string Parent(const std::string& id) const {
    const json& o = Object(id);
    if (!o.contains("parent")) return "";
    if (!o["parent"].is_string()) Fail(id, "has a \"parent\" that is not an object id");
    return o["parent"].get<std::string>();
  }

  // Ids without children share one static empty list, so the returned reference stays valid.
  const std::vector<std::string>& Children(const std::string& id) const {
    static const std::vector<std::string> none;
    auto it = children_.find(id);
    return it == children_.end() ? none : it->second;
  }

  // Takes the first object without a parent, in document order, and falls back to its id when it
  // has no name.
  std::string RootName() const {
    for (const std::string& id : order_)
      if (Parent(id).empty()) return Object(id).value("name", id);
    return "";
  }

  const json& Require(const std::string& id, const char* type, const char* why) const {
    const json* c = leveldoc::ComponentOf(Object(id), type);
    if (!c) Fail(id, std::string("has no ") + type + ": " + why);
    return *c;
  }

  // Gives an empty string, not an error, for anything but a record with a string "asset".
  static std::string AssetOf(const json& value) {
    if (!value.is_object() || !value.contains("asset") || !value["asset"].is_string()) return "";
    return value["asset"].get<std::string>();
  }

  // A missing field gets the fallback in all three places: 0 for position and euler, 1 for scale.
  // A field that is present must have all three numbers.
  std::array<double, 3> Triple(const json& t, const char* field, double fallback,
                               const std::string& id) const {
    if (!t.contains(field)) return {fallback, fallback, fallback};
    const json& v = t[field];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number())
      Fail(id, std::string("has a \"") + field + "\" that is not three numbers");
    return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
  }

  Transform TransformOf(const std::string& id) const {
    const json& o = Object(id);
    Transform t;
    if (!o.contains("transform")) return t;
    const json& tr = o["transform"];
    if (!tr.is_object()) Fail(id, "has a \"transform\" that is not a record");
    t.position = Triple(tr, "position", 0, id);
    t.euler = Triple(tr, "euler", 0, id);
    t.scale = Triple(tr, "scale", 1, id);
    return t;
  }

  double Number(const json& c, const char* field, double fallback, const std::string& id) const {
    if (!c.contains(field)) return fallback;
    if (!c[field].is_number()) Fail(id, std::string("has a non-numeric \"") + field + "\"");
    return c[field].get<double>();
  }

  // A missing mask is 0 and selects no layer, so a TileDetector without a "layerMask" makes
  // CheckTapLayers fail. Negative numbers are refused.
  uint32_t Mask(const json& c, const char* field, const std::string& id) const {
    if (!c.contains(field)) return 0;
    const json& m = c[field];
    if (!m.is_object() || !m.contains("value") || !m["value"].is_number_unsigned())
      Fail(id, std::string("has a \"") + field + "\" that is not a layer mask {\"value\": N}");
    return m["value"].get<uint32_t>();
  }

  // The range 0..31 keeps the shift of a 32-bit mask in CheckTapLayers well defined.
  int Layer(const std::string& id) const {
    const json& o = Object(id);
    if (!o.contains("layer")) return 0;
    if (!o["layer"].is_number_integer() || o["layer"].get<int>() < 0 || o["layer"].get<int>() > 31)
      Fail(id, "has a \"layer\" outside 0..31");
    return o["layer"].get<int>();
  }

  // Looks at the object's own flag alone; CollectPieces covers inactive parents by not going below
  // them.
  bool Active(const std::string& id) const {
    const json& o = Object(id);
    if (!o.contains("active")) return true;
    if (!o["active"].is_boolean()) Fail(id, "has an \"active\" that is not true or false");
    return o["active"].get<bool>();
  }

  BoardTile ReadTile(const std::string& id) {
    if (!Active(id))
      Fail(id, "is an inactive tile: it cannot be tapped, yet the solved test counts it");
    BoardTile tile;
    tile.id = id;
    tile.name = Object(id).value("name", id);
    const Transform t = TransformOf(id);
    if (t.Scaled()) Fail(id, "is scaled; tiles keep the hexagon of the grid");
    if (!NearWholeTurn(t.euler[0]) || !NearWholeTurn(t.euler[2]))
      Fail(id, "is tilted; tiles turn about the vertical axis only");
    // Uses the default spacing of 1.1: a tile at x = 0.9526, z = 0.55 gives q = 1 and r = 0.5 -
    // 0.5 = 0, the cell (1, 0).
    const std::optional<Axial> cell = CellAt({t.position[0], t.position[2]});
    if (!cell)
      Fail(id, "stands at (" + std::to_string(t.position[0]) + ", " +
                   std::to_string(t.position[2]) + "), off the hex grid of spacing 1.1");
    tile.at = *cell;
    // The start rotation in taps: 120 degrees gives 2, and -60 gives 5.
    const std::optional<int> turn = StepsOf(t.euler[1], kAngleTolerance);
    if (!turn)
      Fail(id, "is turned by " + std::to_string(t.euler[1]) +
                   " degrees, not a whole number of 60-degree steps");
    tile.turn = *turn;
    // Home is rotation 0 for each tile, the same whole turn that Read() demands of the board's
    // other children.
    tile.home = 0;
    tile.layer = Layer(id);

    const json& probe = Require(id, "RayDetector", "the tile's truck probe");
    tile.probeRange = Number(probe, "maxRaycastDistance", 10.0, id);
    tile.probeMask = Mask(probe, "raycastLayerMask", id);
    const json& slot = Require(id, "GridContainer", "the probe needs the tile's slot");
    // Must come before ReadTruck, which needs the bottom_ and top_ of this very tile.
    ReadCollider(id, tile);
    ReadPattern(id, tile);
    // An absent or null reference is a tile without a truck, not an error.
    if (slot.contains("activetruck") && !slot["activetruck"].is_null())
      tile.truck = ReadTruck(id, slot["activetruck"]);
    return tile;
  }

  void ReadCollider(const std::string& id, BoardTile& tile) {
    const json& hull = Require(id, "ConvexHullCollider", "taps and probes hit the tile's hexagon");
    if (!hull.contains("points") || !hull["points"].is_array() || hull["points"].empty())
      Fail(id, "has a ConvexHullCollider without \"points\"");
    // Starts far below any real value so that the first point replaces it, even with a negative
    // projection. Each reach ends as the hull's furthest extent towards that side.
    tile.reach.fill(-1e9);
    bottom_ = 1e9;
    top_ = -1e9;
    for (const json& p : hull["points"]) {
      if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() ||
          !p[2].is_number())
        Fail(id, "has a ConvexHullCollider point that is not three numbers");
      const Point at{p[0].get<double>(), p[2].get<double>()};
      for (int s = 0; s < kSides; ++s)
        tile.reach[static_cast<size_t>(s)] =
            std::max(tile.reach[static_cast<size_t>(s)], Dot(at, Direction(s)));
      bottom_ = std::min(bottom_, p[1].get<double>());
      top_ = std::max(top_, p[1].get<double>());
    }
  }

  // Every box below the tile drawn in the road or kerb material, with its pose in the tile's
  // frame.
  void CollectPieces(const std::string& id, const Pose& pose, bool scaledAbove,
                     std::vector<Piece>& roads, std::vector<Piece>& kerbs, int depth = 0) const {
    // The tile itself is depth 0, so the recursion stops with an error at an object 65 levels
    // below it.
    if (depth > kMaxDepth) Fail(id, "sits in a parent cycle or below more than 64 parents");
    for (const std::string& child : Children(id)) {
      if (!Active(child)) continue;  // not drawn, with everything below it
      const Transform t = TransformOf(child);
      const Pose here = Compose(pose, t.Local());
      const json& o = Object(child);
      const json* mesh = leveldoc::ComponentOf(o, "MeshFilter");
      const json* renderer = leveldoc::ComponentOf(o, "MeshRenderer");
      if (mesh && renderer && mesh->contains("mesh") &&
          AssetOf((*mesh)["mesh"]) == tile_look::kBoxMesh && renderer->contains("materials") &&
          (*renderer)["materials"].is_array() && !(*renderer)["materials"].empty()) {
        // The first material alone decides whether a box is a road or a kerb.
        const std::string material = AssetOf((*renderer)["materials"][0]);
        const bool road = material == tile_look::kRoadMaterial;
        const bool kerb = material == tile_look::kKerbMaterial;
        // Compose carries no scale, so under a scaled parent both the place and the length of the
        // piece would come out wrong. Other objects may sit there freely.
        if ((road || kerb) && scaledAbove)
          Fail(child, "is a road piece below a scaled object; its size could not be read");
        if (road || kerb) {
          const Point axis = Rotate(here.yaw, {0, 1});
          (road ? roads : kerbs).push_back({child, {here.x, here.z}, axis, t.scale[2] / 2});
        }
      }
      // A road box is itself stretched, so its own scale is used for its length and counts as
      // scaling only for what lies below it.
      CollectPieces(child, here, scaledAbove || t.Scaled(), roads, kerbs, depth + 1);
    }
  }

  // Ignores which way the box points, so a box along z fits both side 0 and side 3; ReachesRim
  // then tells the two apart.
  static bool Along(const Piece& piece, int side) {
    return std::abs(Cross(piece.axis, Direction(side))) <=
           std::sin(tile_look::kAlignDegrees * kRadians);
  }

  // Measures the box's far end along the side's direction. With its centre at z = 0.25 and a half
  // length of 0.25, a box reaches 0.5 towards side 0 but -0.25 + 0.25 = 0 towards side 3.
  static bool ReachesRim(const Piece& piece, int side) {
    const Point d = Direction(side);
    return Dot(piece.centre, d) + piece.halfLength * std::abs(Dot(piece.axis, d)) >=
           tile_look::kReachesRim * kTileApothem;
  }

  void ReadPattern(const std::string& id, BoardTile& tile) {
    std::vector<Piece> roads, kerbs;
    // Starts from an empty pose, which leaves out the tile's own turn: the pattern is the one seen
    // at rotation 0.
    CollectPieces(id, {}, false, roads, kerbs);
    for (const Piece& piece : roads) {
      // The distance of the box's line from the tile's centre; a road box that passes beside the
      // centre sets no side.
      if (std::abs(Cross(piece.centre, piece.axis)) > tile_look::kThroughCentre) continue;
      // One long box through the centre can reach the rim at both ends and so sets two opposite
      // sides.
      for (int s = 0; s < kSides; ++s)
        if (Along(piece, s) && ReachesRim(piece, s)) tile.pattern.SetRoad(s, true);
    }
    // Kerbs come after all roads, because a kerb is an error at a side that has no road yet.
    for (const Piece& piece : kerbs) {
      for (int s = 0; s < kSides; ++s) {
        if (!Along(piece, s) || !ReachesRim(piece, s)) continue;
        // The right hand of someone looking out through the side: for side 0, d is (0, 1) and
        // right is (1, 0).
        const Point d = Direction(s), right{d.z, -d.x};
        const double lateral = Dot(piece.centre, right);
        if (std::abs(std::abs(lateral) - tile_look::kKerbOffset) > tile_look::kKerbBeside) continue;
        if (!tile.pattern.Road(s))
          Fail(piece.id, "draws a kerb at side " + std::to_string(s) + " of " + id +
                             ", where the tile has no road");
        // True means left of the road, looking out. A box at x = -0.2 has lateral -0.2 at side 0,
        // hence left, and +0.2 at side 3, hence right.
        tile.pattern.AddKerb(s, lateral < 0);
      }
    }
  }

  // Climbs from the truck to the tile, composing poses on the way. The tile's own transform is
  // left out, so the facing is a side of the tile at rotation 0.
  Truck ReadTruck(const std::string& tileId, const json& ref) const {
    if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string())
      Fail(tileId, "has a GridContainer.activetruck that is not an object reference");
    const std::string truckId = ref["ref"].get<std::string>();
    Pose pose = TransformOf(truckId).Local();
    int depth = 0;
    // Ends at the tile. Reaching a root means the truck stands elsewhere, and the depth limit
    // stops a cycle of parents.
    for (std::string up = Parent(truckId); up != tileId; up = Parent(up)) {
      if (up.empty() || ++depth > kMaxDepth)
        Fail(truckId, "is the truck of " + tileId + " but does not stand on it (not below it)");
      pose = Compose(TransformOf(up).Local(), pose);
    }
    if (std::hypot(pose.x, pose.z) > kTruckOffCentre)
      Fail(truckId, "stands off the centre of " + tileId + "; its probe would miss the next tile");
    // Both heights are in the tile's frame, as the hull points and the composed pose are.
    if (pose.y < bottom_ || pose.y > top_)
      Fail(truckId, "stands outside the height of " + tileId + "; its probe would pass the tiles");
    // Yaws of parents count: a truck at 30 degrees on a holder at 30 faces side 1.
    const std::optional<int> facing = StepsOf(pose.yaw, kAngleTolerance);
    if (!facing)
      Fail(truckId, "faces " + std::to_string(pose.yaw) + " degrees on " + tileId +
                        ", not along one of its sides");
    return {truckId, *facing};
  }

  // A tile that the tap detector's ray cannot find can never be turned.
  void CheckTapLayers(const std::vector<BoardTile>& tiles) const {
    for (size_t i = 0; i < order_.size(); ++i) {
      const std::string& id = order_[i];
      const json* detector = leveldoc::ComponentOf(Entry(i), "TileDetector");
      if (!detector) continue;
      const uint32_t mask = Mask(*detector, "layerMask", id);
      // Each detector must see all tiles, even if another one would catch the tile it misses. A
      // mask of 4 sees layer 2, since 4 >> 2 & 1 is 1. A level without a TileDetector passes.
      for (const BoardTile& tile : tiles)
        if (!(mask >> tile.layer & 1u))
          Fail(tile.id, "is on layer " + std::to_string(tile.layer) +
                            ", which the TileDetector of '" + id +
                            "' does not see: it cannot be tapped");
    }
  }

  const json& document_;
  std::string where_;
  std::unordered_map<std::string, const json*> objects_;
  // Ids in document order; index i matches Entry(i), so nothing may be skipped or sorted here.
  std::vector<std::string> order_;
  std::unordered_map<std::string, std::vector<std::string>> children_;
  double bottom_ = 0, top_ = 0;  // the height of the tile being read
};

}  // namespace

// Expects templates to be expanded already. Typed reads such as a "name" that is a number throw
// the JSON library's exceptions, which are turned into HexLevelError here.
HexBoard ReadHexDocument(const json& flat, const std::string& where) {
  try {
    return Reader(flat, where).Read();
  } catch (const json::exception& e) {
    throw HexLevelError(where + ": a field has the wrong type: " + e.what());
  }
}

namespace {

// Runs a step of leveldoc's, its errors raised as the hex reader's own.
template <class F>
auto AsHexError(F&& step) {
  // Hands back the step's result by value; exceptions other than DocumentError pass through
  // unchanged.
  try {
    return step();
  } catch (const leveldoc::DocumentError& e) {
    throw HexLevelError(e.what());
  }
}

}  // namespace

json ExpandHexDocument(const json& document, const std::string& where,
                       const std::string& assetsRoot) {
  return AsHexError([&] { return leveldoc::Expand(document, where, assetsRoot); });
}

// Malformed input answers false and raises no error, and templates are not followed.
bool HoldsHexBoard(const json& flat) {
  if (!flat.is_object() || !flat.contains("objects") || !flat["objects"].is_array()) return false;
  for (const json& o : flat["objects"])
    if (o.is_object() && leveldoc::ComponentOf(o, "HexaSuffler")) return true;
  return false;
}

// Answers without expanding the level: its own objects are searched first, then the templates it
// places, up to the first board found.
bool PlacesHexBoard(const json& document, const std::string& where, const std::string& assetsRoot) {
  if (HoldsHexBoard(document)) return true;
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
    return false;
  // A placed template brings its objects and their components whole (an override only changes
  // fields the template writes), so the board is in the level itself or in a template it places.
  std::set<std::string> seen;
  for (const json& o : document["objects"]) {
    if (!o.is_object() || !o.contains("template")) continue;
    const json& t = o["template"];
    // A template is written either as a record with an "asset" or as the bare path.
    const json& path = t.is_object() && t.contains("asset") ? t["asset"] : t;
    // The set makes a template that is placed many times load once.
    if (!path.is_string() || !seen.insert(path.get<std::string>()).second) continue;
    const auto kit = AsHexError(
        [&] { return leveldoc::KitTemplate(path.get<std::string>(), where, assetsRoot); });
    if (HoldsHexBoard(*kit)) return true;
  }
  return false;
}

HexBoard ParseHexLevel(const std::string& text, const std::string& where,
                       const std::string& assetsRoot) {
  const json document = AsHexError([&] { return leveldoc::Parse(text, where); });
  // The expanded document is a temporary that lives until the end of this statement, long enough
  // for the Reader that borrows it.
  return ReadHexDocument(ExpandHexDocument(document, where, assetsRoot), where);
}

HexBoard ParseHexLevel(const std::string& text, const std::string& where) {
  return ParseHexLevel(text, where, DefaultAssetsRoot());
}

// The file's path serves twice: as the place named in errors and as the start for finding the
// assets root.
HexBoard LoadHexLevel(const std::string& file) {
  const std::string text = AsHexError([&] { return leveldoc::ReadText(file); });
  return ParseHexLevel(text, file, AssetsRootOf(file));
}

}  // namespace hextools
