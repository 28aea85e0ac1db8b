// Reads a car level file (the game's template JSON, in kit form) into the tools' flat model.
#include "cars/CarLevelReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <sstream>

#include "cars/FlatGeometry.h"
#include "platform/templates/TemplateExpansion.h"

namespace cartools {
namespace {

using nlohmann::json;

constexpr float kDegrees = std::numbers::pi_v<float> / 180.f;

// A default Pose is the identity. It has no room for tilt or scale, so the Reader has to refuse
// both wherever poses are chained; otherwise the composed positions would be wrong.
struct Pose {
  Point2 position;
  float height = 0;
  float yaw = 0;  // radians about the vertical axis
};

// Positive yaw turns +z towards +x: at 90 degrees the local point (0, 1) becomes (1, 0). Forward
// and the atan2 in ParkedPose follow the same convention, so a change of sign here has to be made
// in all three.
Point2 Rotate(float yaw, Point2 local) {
  const float c = std::cos(yaw), s = std::sin(yaw);
  return {local.x * c + local.z * s, -local.x * s + local.z * c};
}

// The local offset is turned by the parent's yaw before it is added; heights and yaws simply add
// up, because each turn is about the vertical. A parent at (2, 0) with yaw 90 degrees and a child
// at (0, 1) give (3, 0).
Pose Compose(const Pose& parent, const Pose& local) {
  const Point2 offset = Rotate(parent.yaw, local.position);
  return {{parent.position.x + offset.x, parent.position.z + offset.z},
          parent.height + local.height,
          parent.yaw + local.yaw};
}

Point2 Forward(float yaw) {
  return {std::sin(yaw), std::cos(yaw)};
}

// One expander per assets folder, kept for the run: a kit template is read and expanded once
// however many levels place it.
json Expand(const json& level, const std::string& where, const std::string& assetsRoot) {
  using engine::templates::TemplateExpander;
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<TemplateExpander>> expanders;
  // Held until the function returns, so it covers the expansion as well as the lookup: threads
  // that load levels at once take turns on the shared expanders.
  const std::lock_guard<std::mutex> hold(lock);
  // The lookup inserts an empty slot for a new folder. If making the expander throws, the slot
  // stays empty and the next call tries again.
  std::unique_ptr<TemplateExpander>& expander = expanders[assetsRoot];
  if (!expander)
    expander = std::make_unique<TemplateExpander>(engine::templates::FileReader(assetsRoot));
  try {
    return expander->Expand(level, where);
  } catch (const engine::templates::TemplateError& e) {
    throw CarLevelError(e.what());
  }
}

// The document as the game's object builder reads it: parsed, and its templates expanded.
json FlatDocument(const std::string& text, const std::string& where,
                  const std::string& assetsRoot) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    throw CarLevelError(where + " is not valid JSON: " + e.what());
  }
  // A root that is no object, or has no "objects", is passed on unexpanded, and the Reader then
  // refuses it with its own message.
  if (root.is_object() && root.contains("objects") &&
      engine::templates::TemplateExpander::HasInstances(root))
    return Expand(root, where, assetsRoot);
  return root;
}

// Reads the model from a flat document, which it does not copy.
class Reader {
 public:
  // `flat` must outlive the Reader, which keeps a reference to it and pointers to its objects.
  // Each key is tested with contains first, because operator[] on a const json must not be given a
  // missing key.
  Reader(const json& flat, std::string where) : where_(std::move(where)), root_(flat) {
    if (!root_.is_object() || !root_.contains("objects") || !root_["objects"].is_array())
      Fail("", "has no \"objects\" array");
    for (const json& o : root_["objects"]) {
      if (!o.is_object() || !o.contains("id") || !o["id"].is_string())
        Fail("", "has an object without a string \"id\"");
      objects_[o["id"].get<std::string>()] = &o;
    }
  }

  // Cars are read before obstacles, since a collider counts as an obstacle only if its object is
  // not a listed car. The overlap check comes last because it needs both lists.
  CarLevelModel Read() {
    CarLevelModel model;
    const json* controller = nullptr;
    for (const auto& [id, o] : objects_)
      if (const json* c = Component(*o, "LevelController")) controller = c;
    if (!controller) Fail("", "has no LevelController");
    for (const json& ref : Array(*controller, "cars", "LevelController"))
      model.cars.push_back(ReadCar(RefId(ref, "LevelController.cars")));
    if (model.cars.size() > kMaxCars) Fail("", "has more than 64 cars");
    // Walks the document's array rather than the id map, so the obstacles keep the order of the
    // file.
    for (const json& o : root_["objects"]) {
      const std::string id = o["id"].get<std::string>();
      const json* box = Component(o, "BoxCollider");
      if (!box) continue;
      bool listed = false;
      for (const ModelCar& car : model.cars) listed = listed || car.id == id;
      if (listed) continue;
      // Without this check such an object would pass for an obstacle that masks probe rays but
      // stops nobody, and the model would have a car too few.
      if (o.value("tag", "") == "Car")
        Fail(id, "is tagged \"Car\" but the LevelController does not list it");
      model.obstacles.push_back(
          {id, Box(*box, WorldPose(id, true), id, Scale(id)), o.value("tag", "") == "Wall"});
    }
    CheckParking(model);
    return model;
  }

 private:
  // An empty id makes the message about the file as a whole: "a.json has no LevelController",
  // against "a.json: object 'car-1' has no BoxCollider".
  [[noreturn]] void Fail(const std::string& id, const std::string& what) const {
    throw CarLevelError(where_ + (id.empty() ? "" : ": object '" + id + "'") + " " + what);
  }

  const json& Object(const std::string& id) const {
    auto it = objects_.find(id);
    if (it == objects_.end()) Fail(id, "is referenced but not defined");
    return *it->second;
  }

  // Looked up for every object of a level: compared in place, with no copy of each type name.
  static const json* Component(const json& o, const char* type) {
    // The first component of the type wins. Null means there is none, which callers may accept;
    // Require turns it into an error.
    auto list = o.find("components");
    if (list == o.end() || !list->is_array()) return nullptr;
    for (const json& c : *list) {
      if (!c.is_object()) continue;
      auto t = c.find("type");
      if (t == c.end()) continue;
      // A type that is not a string is refused as a wrong type, as reading it would be.
      if (!t->is_string()) (void)t->get<std::string>();
      if (t->get_ref<const std::string&>() == type) return &c;
    }
    return nullptr;
  }

  const json& Require(const std::string& id, const char* type) const {
    const json* c = Component(Object(id), type);
    if (!c) Fail(id, std::string("has no ") + type);
    return *c;
  }

  const json& Array(const json& c, const char* field, const std::string& owner) const {
    if (!c.contains(field) || !c[field].is_array())
      Fail("", owner + " has no \"" + field + "\" array");
    return c[field];
  }

  std::string RefId(const json& ref, const std::string& field) const {
    if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string())
      Fail("", field + " is not an object reference");
    return ref["ref"].get<std::string>();
  }

  // The fallback stands in for a missing field only. A field that is present but not a number,
  // null included, is an error.
  float Number(const json& c, const char* field, float fallback, const std::string& id) const {
    if (!c.contains(field)) return fallback;
    if (!c[field].is_number()) Fail(id, std::string("has a non-numeric \"") + field + "\"");
    return c[field].get<float>();
  }

  // The one fallback fills all three axes, so callers pass 0 for positions, angles and centres and
  // 1 for scales and sizes.
  std::vector<float> Vector3(const json& c, const char* field, float fallback,
                             const std::string& id) const {
    if (!c.contains(field)) return {fallback, fallback, fallback};
    const json& v = c[field];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number())
      Fail(id, std::string("has a \"") + field + "\" that is not three numbers");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }

  // The object's pose relative to its parent; only turns about the vertical axis are modelled, as
  // on every car board.
  Pose LocalPose(const std::string& id) const {
    const json& o = Object(id);
    if (!o.contains("transform")) return {};
    const json& t = o["transform"];
    // Any "rotation" key is refused, even one that would turn nothing, so that "euler" remains the
    // single source of the yaw.
    if (t.contains("rotation")) Fail(id, "has a rotation; the boards turn objects by \"euler\"");
    const std::vector<float> p = Vector3(t, "position", 0, id);
    const std::vector<float> e = Vector3(t, "euler", 0, id);
    if (e[0] != 0 || e[2] != 0)
      Fail(id, "is tilted; only turns about the vertical axis are modelled");
    // The file's y becomes the height and x and z the flat position; only the middle angle, in
    // degrees, is kept. An euler of [0, 90, 0] faces along +x.
    return {{p[0], p[2]}, p[1], e[1] * kDegrees};
  }

  std::vector<float> Scale(const std::string& id) const {
    const json& o = Object(id);
    if (!o.contains("transform")) return {1, 1, 1};
    return Vector3(o["transform"], "scale", 1, id);
  }

  void UnitScale(const std::string& id) const {
    const std::vector<float> s = Scale(id);
    if (s[0] != 1 || s[1] != 1 || s[2] != 1)
      Fail(id, "is scaled; car parts and paths must have unit scale");
  }

  // The pose in the level; the objects above `id`, and `id` itself unless `ownScale`, must have
  // unit scale (a scaled wall sizes its own collider only).
  Pose WorldPose(const std::string& id, bool ownScale = false, int depth = 0) const {
    // Bounds the recursion: a chain of parents that loops back on itself would otherwise never
    // end. A real chain with more than 64 parents is refused too.
    if (depth > 64) Fail(id, "sits in a parent cycle");
    const json& o = Object(id);
    const std::vector<float> s = Scale(id);
    // Above the starting object scale is refused whatever `ownScale` says, because Compose would
    // not apply it to the offsets below.
    if (depth > 0 && (s[0] != 1 || s[1] != 1 || s[2] != 1))
      Fail(id, "is scaled and has colliders or paths below it");
    if (depth == 0 && !ownScale) UnitScale(id);
    const Pose local = LocalPose(id);
    if (!o.contains("parent")) return local;
    // Climbs to the topmost parent first, then composes downwards, so each local pose is applied
    // within the finished world pose of its parent.
    return Compose(WorldPose(o["parent"].get<std::string>(), false, depth + 1), local);
  }

  FlatBox Box(const json& collider, const Pose& pose, const std::string& id,
              const std::vector<float>& scale = {1, 1, 1}) const {
    // Tested before the size is multiplied: a negative scale times a negative size would give a
    // positive product and slip past the volume check below.
    if (scale[0] <= 0 || scale[1] <= 0 || scale[2] <= 0)
      Fail(id, "has a scale that is not positive");
    std::vector<float> size = Vector3(collider, "size", 1, id);
    std::vector<float> centre = Vector3(collider, "center", 0, id);
    for (int i = 0; i < 3; ++i) {
      size[i] *= scale[i];
      centre[i] *= scale[i];
    }
    if (size[0] <= 0 || size[1] <= 0 || size[2] <= 0) Fail(id, "has a BoxCollider without volume");
    // The collider's centre is an offset in the object's own frame, so it turns with the pose. A
    // size of [2, 1, 4] with centre [0, 0.5, 0] at height 0 gives half sizes 1 across and 2 along,
    // and a band from 0 to 1.
    const Pose at = Compose(pose, {{centre[0], centre[2]}, centre[1], 0});
    return {at.position, Forward(at.yaw),         size[0] / 2,
            size[2] / 2, at.height - size[1] / 2, at.height + size[1] / 2};
  }

  // The order matters: the path gives the start distance, both give the parked pose, and the
  // trigger box and the probe rays are then placed from that pose.
  ModelCar ReadCar(const std::string& id) {
    const json& object = Object(id);
    ModelCar car{id, object.value("name", id), {}, 0, 0, 0, 0, 0, {}, {}, {}};
    const json& follower = Require(id, "SplineFollower");
    if (!follower.contains("spline")) Fail(id, "has a SplineFollower without a spline");
    const std::string pathId = RefId(follower["spline"], id + " SplineFollower.spline");
    ReadPath(pathId, car);
    const float start = Number(follower, "startPosition", 0, id);
    if (start < 0 || start > 1) Fail(id, "has a startPosition outside 0..1");
    // The file stores the start as a fraction of the path's length: 0.25 on a path 14 long parks
    // the car at distance 3.5.
    car.startDistance = start * PathLength(car.path);
    // A car leaves at the end of its clip range; the boards end it at the path's end.
    if (Number(follower, "clipTo", 1, id) != 1) Fail(id, "has a clipTo other than 1");

    UnitScale(id);
    // Built at the identity pose for its half sizes only; the box at its place on the board is
    // made below, once the parked pose is known.
    const FlatBox box = Box(Require(id, "BoxCollider"), {}, id);
    car.halfAcross = box.halfAcross;
    car.halfAlong = box.halfAlong;
    car.halfHeight = (box.top - box.bottom) / 2;
    const Pose parked = ParkedPose(car);
    CheckStandsWhereItParks(id, parked);
    car.parked = Box(Require(id, "BoxCollider"), parked, id);

    const json& vehicle = Require(id, "VehicleController");
    car.front = Probes(vehicle, "FrontBumper", parked, id);
    car.rear = Probes(vehicle, "RearBumper", parked, id);
    return car;
  }

  // The follower places the car on its path when it wakes; a car written elsewhere, or facing
  // another way, is a slip in the level file, and the board would not be what it says.
  void CheckStandsWhereItParks(const std::string& id, const Pose& parked) const {
    const json& o = Object(id);
    if (!o.contains("transform")) return;
    const json& t = o["transform"];
    const Pose at = WorldPose(id);
    // Only what the file writes out is compared: a car without a "position" or an "euler" takes
    // that part from its path. The height is not compared.
    if (t.contains("position") &&
        std::hypot(at.position.x - parked.position.x, at.position.z - parked.position.z) > 1e-3f)
      Fail(id, "stands at (" + Text(at.position) + ") but its path parks it at (" +
                   Text(parked.position) + ")");
    // The dot product of the two unit vectors is the cosine of the angle between them, so 0.9999
    // allows about 0.8 degrees. Comparing yaws directly would fail on 270 against -90, which are
    // the same heading.
    const Point2 faces = Forward(at.yaw), along = Forward(parked.yaw);
    if (t.contains("euler") && faces.x * along.x + faces.z * along.z < 0.9999f)
      Fail(id, "faces another way than its path leads");
  }

  static std::string Text(Point2 p) {
    std::ostringstream out;
    out << p.x << ", " << p.z;
    return out.str();
  }

  void ReadPath(const std::string& pathId, ModelCar& car) const {
    const json& spline = Require(pathId, "SplinePath");
    if (spline.value("mode", "Linear") != "Linear") Fail(pathId, "is not a Linear path");
    const Pose pose = WorldPose(pathId);
    for (const json& p : Array(spline, "points", pathId + " SplinePath")) {
      if (!p.is_array() || p.size() != 3) Fail(pathId, "has a point that is not three numbers");
      const Pose point =
          Compose(pose, {{p[0].get<float>(), p[2].get<float>()}, p[1].get<float>(), 0});
      car.path.push_back(point.position);
      // Overwritten at each point, so the car ends up with the height of the last one.
      car.height = point.height;
    }
    // ParkedPose needs a segment of some length to take a position and a heading from.
    if (car.path.size() < 2 || PathLength(car.path) <= 0) Fail(pathId, "has no length");
  }

  // Walks the segments, using up the start distance. On (0,0), (0,4), (3,4) with distance 5, the
  // first segment takes 4 and the remaining 1 of 3 puts the car at (1, 4), facing +x.
  Pose ParkedPose(const ModelCar& car) const {
    float left = car.startDistance;
    for (size_t i = 0; i + 1 < car.path.size(); ++i) {
      const Point2 a = car.path[i], b = car.path[i + 1];
      const float len = std::hypot(b.x - a.x, b.z - a.z);
      // Repeated points make a segment without length, which would divide by zero below and has no
      // heading.
      if (len <= 0) continue;
      // A car exactly on a joint belongs to the segment that ends there and faces along it. The
      // last segment takes whatever is left, and the clamp keeps rounding from pushing the car
      // past the path's end.
      if (left <= len || i + 2 == car.path.size()) {
        const float f = std::min(left / len, 1.f);
        return {{a.x + (b.x - a.x) * f, a.z + (b.z - a.z) * f},
                car.height,
                std::atan2(b.x - a.x, b.z - a.z)};
      }
      left -= len;
    }
    return {};
  }

  std::vector<ProbeRay> Probes(const json& vehicle, const char* field, const Pose& parked,
                               const std::string& carId) const {
    if (!vehicle.contains(field)) Fail(carId, std::string("has no ") + field);
    const std::string bumperId = RefId(vehicle[field], carId + " " + field);
    const json& bumper = Require(bumperId, "BumperCheck");
    const float range = Number(bumper, "range", 0.5f, bumperId);
    std::vector<ProbeRay> rays;
    for (const json& ref : Array(bumper, "rayPos", bumperId + " BumperCheck")) {
      const std::string rayId = RefId(ref, bumperId + " BumperCheck.rayPos");
      // The ray objects hang below the car; their poses follow the car's parked pose.
      UnitScale(rayId);
      // Climbs from the ray to the car, composing each parent on the outside. The car's own
      // transform is left out, as the parked pose takes its place.
      Pose pose = LocalPose(rayId);
      for (std::string up = Object(rayId).value("parent", ""); up != carId;
           up = Object(up).value("parent", "")) {
        if (up.empty()) Fail(rayId, "is a probe ray outside its car " + carId);
        UnitScale(up);
        pose = Compose(LocalPose(up), pose);
      }
      const Pose world = Compose(parked, pose);
      rays.push_back({world.position, Forward(world.yaw), world.height, range});
    }
    return rays;
  }

  // Only walls are tested against the cars; other colliders may overlap a parked car. Each pair of
  // cars is tested once, and the error names the one listed first.
  void CheckParking(const CarLevelModel& model) const {
    for (size_t i = 0; i < model.cars.size(); ++i)
      for (size_t j = i + 1; j < model.cars.size(); ++j)
        if (Overlaps(model.cars[i].parked, model.cars[j].parked))
          Fail(model.cars[i].id, "overlaps " + model.cars[j].id + " where they park");
    for (const ModelCar& car : model.cars)
      for (const Obstacle& o : model.obstacles)
        if (o.stopsCars && Overlaps(car.parked, o.box))
          Fail(car.id, "overlaps the wall " + o.id + " where it parks");
  }

  // Writing i + 1 < size, not i < size - 1, keeps the unsigned count from wrapping on an empty
  // path, whose length is then 0.
  static float PathLength(const std::vector<Point2>& path) {
    float total = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i)
      total += std::hypot(path[i + 1].x - path[i].x, path[i + 1].z - path[i].z);
    return total;
  }

  std::string where_;
  const json& root_;
  std::map<std::string, const json*> objects_;
};

}  // namespace

std::string DefaultAssetsRoot() {
  return VELTRANE_DEFAULT_ASSETS_DIR;
}

// The nearest folder above the level that holds a "kits" folder wins: with assets/kits present,
// assets/levels/1.json gives assets. A file that does not exist causes no error here; LoadCarLevel
// reports it on opening.
std::string AssetsRootOf(const std::string& levelFile) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path file = fs::weakly_canonical(fs::absolute(levelFile, ec), ec);
  if (!ec)
    for (fs::path dir = file.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (fs::is_directory(dir / "kits", ec)) return dir.string();
      // The root folder is its own parent, so without this the climb would never end.
      if (dir == dir.parent_path()) break;
    }
  return DefaultAssetsRoot();
}

// Turns the JSON library's type errors, thrown by reads that do not check first, into
// CarLevelError. The Reader's own errors pass through unchanged.
CarLevelModel ReadCarDocument(const nlohmann::json& flat, const std::string& where) {
  try {
    return Reader(flat, where).Read();
  } catch (const nlohmann::json::exception& e) {
    throw CarLevelError(where + ": a field has the wrong type: " + e.what());
  }
}

CarLevelModel ParseCarLevel(const std::string& text, const std::string& where,
                            const std::string& assetsRoot) {
  // The flat document is a temporary that lives until this call returns, long enough for the
  // Reader's pointers; the model holds copies only.
  return ReadCarDocument(FlatDocument(text, where, assetsRoot), where);
}

CarLevelModel ParseCarLevel(const std::string& text, const std::string& where) {
  return ParseCarLevel(text, where, DefaultAssetsRoot());
}

// The path also serves as `where`, so each error names the file. An empty file is read as empty
// text and refused as invalid JSON.
CarLevelModel LoadCarLevel(const std::string& file, const std::string& assetsRoot) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw CarLevelError(file + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseCarLevel(text.str(), file, assetsRoot);
}

CarLevelModel LoadCarLevel(const std::string& file) {
  return LoadCarLevel(file, AssetsRootOf(file));
}

}  // namespace cartools
