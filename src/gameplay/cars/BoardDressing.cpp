#include "gameplay/cars/BoardDressing.h"

#include "gameplay/cars/CarLook.h"
#include "gameplay/cars/LevelController.h"
#include "gameplay/cars/VehicleController.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

ENGINE_REGISTER(BoardDressing);

namespace {

using engine::MeshBuilder;
using engine::Vector2;
using engine::Vector3;

// Heights relative to the lot's top: what lies on the ground, in the order it is seen.
constexpr float kGrassDrop = 0.03f;      // the grass (trees stand on it) lies this far below
constexpr float kPavementDrop = 0.012f;  // the pavement around the lot
constexpr float kRoadDrop = 0.002f;      // roads, level with the lot
constexpr float kRoadLineDrop = 0.004f;  // a road's edge lines, under a neighbouring road
constexpr float kRoadSideDrop = 0.006f;  // a road's own pavement, under a neighbouring road
constexpr float kPaintRise = 0.002f;     // marks painted on the lot and the roads
constexpr float kPaintThickness = 0.004f;
constexpr float kSlab = 0.02f;  // thickness of roads and pavements
constexpr float kKerbHeight = 0.05f;
constexpr float kKerbWidth = 0.09f;

// A road's parts across it: the asphalt a little wider than a lane (neighbouring roads merge),
// white edge lines just outside it and a strip of pavement beyond.
constexpr float kRoadOverlap = 0.05f;
constexpr float kRoadLine = 0.06f;
constexpr float kRoadPavement = 0.35f;
// The arrow painted on each road, just past the pavement.
constexpr float kArrowGap = 0.5f;
constexpr float kArrowShaft = 0.3f, kArrowShaftWidth = 0.1f, kArrowHead = 0.22f,
                kArrowHeadWidth = 0.34f;
// A car's dashed way out: from a little ahead of its nose to a little short of the lot's edge.
constexpr float kDash = 0.16f, kDashGap = 0.13f, kDashWidth = 0.07f;
constexpr float kDashStart = 0.22f, kDashEnd = 0.12f;
constexpr float kGridMark = 0.2f, kGridMarkWidth = 0.035f;
// Trees on a jittered grid, kept off the lot, its pavement and the roads.
constexpr float kTreeCell = 1.1f, kTreeJitter = 0.4f, kTreeChance = 0.62f;
constexpr float kTreeClearance = 0.45f;

struct Lot {
  float x0, x1, z0, z1, top;
  Vector3 centre() const { return {(x0 + x1) * 0.5f, top, (z0 + z1) * 0.5f}; }
};

// A lane leaving the lot: where it crosses the edge, and which way.
struct Exit {
  Vector3 at;
  Vector3 dir;
};

// xorshift32: the scenery is the same every run, and the game's own random sequence is not used.
struct Scatter {
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / 16777216.f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

float Yaw(const Vector3& dir) {
  return std::atan2(dir.x, dir.z) * engine::math::kRad2Deg;
}

Vector3 Across(const Vector3& dir) {
  return {dir.z, 0.f, -dir.x};
}

// A flat box lying along `dir` from `from` for `length`, `side` to the right of the line, its top
// at `top`.
void Strip(MeshBuilder& b, Vector3 from, const Vector3& dir, float length, float width, float top,
           float thickness, float side, int slot) {
  Vector3 centre = from + dir * (length * 0.5f) + Across(dir) * side;
  centre.y = top - thickness * 0.5f;
  b.Box({width, thickness, length}, engine::Placement(centre, {0, Yaw(dir), 0}), 0.f, slot);
}

// Where a car starting at `start` and going `dir` leaves the lot.
Vector3 ExitPoint(const Lot& lot, const Vector3& start, const Vector3& dir) {
  float t = 1e6f;
  if (dir.x > 1e-4f) t = std::min(t, (lot.x1 - start.x) / dir.x);
  if (dir.x < -1e-4f) t = std::min(t, (lot.x0 - start.x) / dir.x);
  if (dir.z > 1e-4f) t = std::min(t, (lot.z1 - start.z) / dir.z);
  if (dir.z < -1e-4f) t = std::min(t, (lot.z0 - start.z) / dir.z);
  Vector3 at = start + dir * std::max(t, 0.f);
  at.y = lot.top;
  return at;
}

bool SameExit(const Exit& a, const Exit& b) {
  return glm::length(a.at - b.at) < 0.05f && glm::dot(a.dir, b.dir) > 0.99f;
}

// The kerb along one edge of the lot, broken where roads leave it. `along` runs from `from` to
// `to` over the edge; `inward` points into the lot.
void Kerb(MeshBuilder& b, const Lot& lot, const std::vector<Exit>& exits, const Vector3& from,
          const Vector3& to, const Vector3& inward, float openingHalf) {
  const Vector3 along = glm::normalize(to - from);
  const float length = glm::length(to - from);
  std::vector<std::pair<float, float>> openings;
  for (const Exit& e : exits) {
    if (glm::dot(e.dir, inward) > -0.5f) continue;  // leaves through another edge
    const float at = glm::dot(e.at - from, along);
    if (std::fabs(glm::dot(e.at - from, inward)) > 0.05f) continue;
    openings.push_back({at - openingHalf, at + openingHalf});
  }
  std::sort(openings.begin(), openings.end());
  float cursor = 0.f;
  auto piece = [&](float a, float z) {
    if (z - a < 0.02f) return;
    Strip(b, from + along * a + inward * (kKerbWidth * 0.5f), along, z - a, kKerbWidth,
          lot.top + kKerbHeight, kKerbHeight + kSlab, 0.f, BoardDressing::kKerb);
  };
  for (const auto& [a, z] : openings) {
    piece(cursor, std::min(a, length));
    cursor = std::max(cursor, z);
  }
  piece(cursor, length);
}

void Arrow(MeshBuilder& b, const Vector3& at, const Vector3& dir, float top) {
  const float yaw = Yaw(dir);
  Vector3 shaft = at;
  shaft.y = top + kPaintRise - kPaintThickness * 0.5f;
  b.Box({kArrowShaftWidth, kPaintThickness, kArrowShaft}, engine::Placement(shaft, {0, yaw, 0}),
        0.f, BoardDressing::kPaint);
  MeshBuilder::Extrusion head;
  head.axis = MeshBuilder::Axis::Y;
  head.depth = kPaintThickness;
  head.outline = {{-kArrowHeadWidth * 0.5f, 0.f}, {kArrowHeadWidth * 0.5f, 0.f}, {0.f, kArrowHead}};
  b.Extrude(head, engine::Placement(shaft + dir * (kArrowShaft * 0.5f), {0, yaw, 0}),
            BoardDressing::kPaint);
}

// The crowns of bushes and round trees: one unit sphere each, made once and scaled per plant.
const engine::Mesh& BushCrown() {
  static const std::shared_ptr<engine::Mesh> crown = engine::meshes::Sphere(1.f, 7, 4);
  return *crown;
}
const engine::Mesh& TreeCrown() {
  static const std::shared_ptr<engine::Mesh> crown = engine::meshes::Sphere(1.f, 8, 5);
  return *crown;
}

// A round tree, a pine or a bush standing on the grass at (x, z).
void Plant(MeshBuilder& b, Scatter& rng, float x, float z, float ground) {
  const float kind = rng.Next();
  const int leaves = rng.Next() < 0.5f ? BoardDressing::kLeaves : BoardDressing::kLeavesDark;
  if (kind < 0.2f) {  // a bush
    const float r = rng.Range(0.16f, 0.24f);
    b.Add(BushCrown(),
          engine::Placement({x, ground + r * 0.5f, z}, {0, rng.Range(0, 360), 0}, {r, 0.7f * r, r}),
          leaves);
    return;
  }
  const float trunk = rng.Range(0.18f, 0.28f);
  b.Cylinder(0.05f, trunk, MeshBuilder::Axis::Y, 6,
             engine::Placement({x, ground + trunk * 0.5f, z}), 0.f, BoardDressing::kTrunk);
  if (kind < 0.72f) {  // a round tree
    const float r = rng.Range(0.3f, 0.42f);
    b.Add(TreeCrown(),
          engine::Placement({x, ground + trunk + r * 0.75f, z}, {0, rng.Range(0, 360), 0},
                            {r, 0.92f * r, r}),
          leaves);
    return;
  }
  // A pine: two cones, the upper one smaller.
  MeshBuilder::Extrusion cone;
  cone.axis = MeshBuilder::Axis::Y;
  cone.taper = 0.f;
  const float r = rng.Range(0.26f, 0.34f);
  for (int i = 0; i < 8; ++i) {
    const float a = engine::math::kTwoPi * static_cast<float>(i) / 8.f;
    cone.outline.push_back({std::cos(a), std::sin(a)});
  }
  float base = ground + trunk * 0.6f;
  for (float scale : {1.f, 0.72f}) {
    cone.depth = 0.55f * scale * r / 0.3f;
    b.Extrude(cone,
              engine::Placement({x, base + cone.depth * 0.5f, z}, {0, rng.Range(0, 45), 0},
                                {r * scale, 1, r * scale}),
              BoardDressing::kLeavesDark);
    base += cone.depth * 0.45f;
  }
}

// Small crosses where four cells meet, when the cells inside the rim make a whole grid across the
// lot (boards placed off the grid get none). The far rim may be wider (it leaves room for the
// cars' roofs in the view), so the rows count from the near edge.
void GridMarks(MeshBuilder& b, const Lot& lot, float cell, float rim) {
  const float nx = (lot.x1 - lot.x0 - 2 * rim) / cell;
  if (nx < 1.5f || std::fabs(nx - std::round(nx)) > 0.02f) return;
  const int columns = static_cast<int>(std::round(nx));
  const int rows = static_cast<int>(std::floor((lot.z1 - lot.z0 - 2 * rim) / cell + 0.02f));
  const float y = lot.top + kPaintRise - kPaintThickness * 0.5f;
  for (int i = 1; i < columns; ++i)
    for (int j = 1; j < rows; ++j) {
      const Vector3 at(lot.x0 + rim + cell * static_cast<float>(i), y,
                       lot.z0 + rim + cell * static_cast<float>(j));
      b.Box({kGridMark, kPaintThickness, kGridMarkWidth}, engine::Placement(at), 0.f,
            BoardDressing::kGrid);
      b.Box({kGridMarkWidth, kPaintThickness, kGridMark}, engine::Placement(at), 0.f,
            BoardDressing::kGrid);
    }
}

void Scenery(MeshBuilder& b, const Lot& lot, const std::vector<Exit>& exits, float laneWidth,
             float pavement, float reachX, float reachZ, uint32_t seed) {
  const float ground = lot.top - kGrassDrop;
  Scatter rng{seed ? seed : 1u};
  for (float z = lot.z0 - reachZ; z <= lot.z1 + reachZ; z += kTreeCell)
    for (float x = lot.x0 - reachX; x <= lot.x1 + reachX; x += kTreeCell) {
      const float px = x + rng.Range(-kTreeJitter, kTreeJitter);
      const float pz = z + rng.Range(-kTreeJitter, kTreeJitter);
      const bool place = rng.Next() < kTreeChance;
      const float keepOff = pavement + kTreeClearance;
      if (px > lot.x0 - keepOff && px < lot.x1 + keepOff && pz > lot.z0 - keepOff &&
          pz < lot.z1 + keepOff)
        continue;
      bool onRoad = false;
      for (const Exit& e : exits) {
        const Vector3 d(px - e.at.x, 0, pz - e.at.z);
        const float along = glm::dot(d, e.dir), side = std::fabs(glm::dot(d, Across(e.dir)));
        onRoad = onRoad || (along > -1.f &&
                            side < laneWidth * 0.5f + kRoadLine + kRoadPavement + kTreeClearance);
      }
      if (place && !onRoad) Plant(b, rng, px, pz, ground);
    }
}

}  // namespace

void BoardDressing::Start() {
  engine::Transform& plate = engine::Required(board, *this, "board");
  if (materials.size() < kSlotCount)
    throw engine::SetupError(
        *this, "materials",
        "lists " + std::to_string(materials.size()) + " materials; it needs " +
            std::to_string(static_cast<int>(kSlotCount)) +
            " (road, pavement, kerb, paint, leaves, dark leaves, trunk, grid)");
  const Vector3 c = plate.position(), half = plate.lossyScale() * 0.5f;
  const Lot lot{c.x - half.x, c.x + half.x, c.z - half.z, c.z + half.z, c.y + half.y};

  // Each car's way out, and the distinct places where lanes leave the lot.
  struct Lane {
    VehicleController* car;
    Vector3 start, dir, exit;
    float halfLength;
  };
  std::vector<Lane> lanes;
  std::vector<Exit> exits;
  std::vector<VehicleController*> cars;
  if (const LevelController* level = LevelController::Instance()) {
    for (const auto& ref : level->cars)
      if (ref) cars.push_back(ref.get());
  } else {
    cars = engine::FindObjectsOfType<VehicleController>();
  }
  for (VehicleController* car : cars) {
    const engine::SplineFollower* follower = car->_follower.get();
    const engine::SplinePath* path = follower ? follower->spline.get() : nullptr;
    if (!path || path->points().size() < 2) continue;
    Vector3 start = path->Evaluate(0.0), end = path->Evaluate(1.0);
    Vector3 dir(end.x - start.x, 0, end.z - start.z);
    if (glm::length(dir) < 1e-3f) continue;
    dir = glm::normalize(dir);
    const auto* box = car->GetComponent<engine::BoxCollider>();
    const float halfLength = box ? box->size().z * 0.5f : 0.9f;
    const Exit exit{ExitPoint(lot, start, dir), dir};
    lanes.push_back({car, start, dir, exit.at, halfLength});
    if (std::none_of(exits.begin(), exits.end(), [&](const Exit& e) { return SameExit(e, exit); }))
      exits.push_back(exit);
  }

  // The grass is the camera's clear colour: no layer under everything to fill every pixel twice.
  MeshBuilder b;
  // The pavement around the lot, north and south bands full width.
  const float pw = pavementWidth, pavementTop = lot.top - kPavementDrop;
  Strip(b, {lot.x0 - pw, 0, lot.z1 + pw * 0.5f}, {1, 0, 0}, lot.x1 - lot.x0 + 2 * pw, pw,
        pavementTop, kSlab, 0.f, kPavement);
  Strip(b, {lot.x0 - pw, 0, lot.z0 - pw * 0.5f}, {1, 0, 0}, lot.x1 - lot.x0 + 2 * pw, pw,
        pavementTop, kSlab, 0.f, kPavement);
  Strip(b, {lot.x1 + pw * 0.5f, 0, lot.z0}, {0, 0, 1}, lot.z1 - lot.z0, pw, pavementTop, kSlab, 0.f,
        kPavement);
  Strip(b, {lot.x0 - pw * 0.5f, 0, lot.z0}, {0, 0, 1}, lot.z1 - lot.z0, pw, pavementTop, kSlab, 0.f,
        kPavement);
  const float openingHalf = laneWidth * 0.5f + 0.02f;
  Kerb(b, lot, exits, {lot.x0, 0, lot.z1}, {lot.x1, 0, lot.z1}, {0, 0, -1}, openingHalf);
  Kerb(b, lot, exits, {lot.x0, 0, lot.z0}, {lot.x1, 0, lot.z0}, {0, 0, 1}, openingHalf);
  Kerb(b, lot, exits, {lot.x1, 0, lot.z0 + kKerbWidth}, {lot.x1, 0, lot.z1 - kKerbWidth},
       {-1, 0, 0}, openingHalf);
  Kerb(b, lot, exits, {lot.x0, 0, lot.z0 + kKerbWidth}, {lot.x0, 0, lot.z1 - kKerbWidth}, {1, 0, 0},
       openingHalf);
  const float roadWidth = laneWidth + kRoadOverlap;
  for (const Exit& e : exits) {
    Strip(b, e.at, e.dir, roadLength, roadWidth, lot.top - kRoadDrop, kSlab, 0.f, kRoad);
    for (float side : {-1.f, 1.f}) {
      const Vector3 from = e.at + e.dir * pw;
      Strip(b, from, e.dir, roadLength, kRoadLine, lot.top - kRoadLineDrop, kSlab,
            side * (roadWidth + kRoadLine) * 0.5f, kPaint);
      Strip(b, from, e.dir, roadLength, kRoadPavement, lot.top - kRoadSideDrop, kSlab,
            side * (roadWidth * 0.5f + kRoadLine + kRoadPavement * 0.5f), kPavement);
    }
    Arrow(b, e.at + e.dir * (pw + kArrowGap + kArrowShaft * 0.5f), e.dir, lot.top - kRoadDrop);
  }
  GridMarks(b, lot, laneWidth, rim);
  Scenery(b, lot, exits, laneWidth, pw, sceneryReachX, sceneryReachZ, scenerySeed);

  engine::Scene& scene = *gameObject().scene();
  engine::GameObject* scenery = engine::GameObject::Create("Scenery", scene);
  scenery->transform().SetParent(&transform(), false);
  scenery->AddComponent<engine::MeshFilter>()->SetMesh(std::move(b).Build());
  scenery->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(materials);

  // Each car's dashes, in a mesh of their own that goes when the car does.
  for (const Lane& lane : lanes) {
    const Vector3 from = lane.start + lane.dir * (lane.halfLength + kDashStart);
    const float length = glm::dot(lane.exit - lane.dir * kDashEnd - from, lane.dir);
    const int dashes = static_cast<int>((length + kDashGap) / (kDash + kDashGap));
    if (dashes < 1) continue;
    const float used = static_cast<float>(dashes) * (kDash + kDashGap) - kDashGap;
    MeshBuilder marks;
    Vector3 at = from + lane.dir * ((length - used) * 0.5f);
    for (int i = 0; i < dashes; ++i, at += lane.dir * (kDash + kDashGap))
      Strip(marks, at, lane.dir, kDash, kDashWidth, lot.top + kPaintRise, kPaintThickness, 0.f, 0);
    engine::GameObject* go = engine::GameObject::Create("Lane Marks " + lane.car->name(), scene);
    go->transform().SetParent(&transform(), false);
    go->AddComponent<engine::MeshFilter>()->SetMesh(std::move(marks).Build());
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(laneMarkMaterial);
    if (CarLook* look = lane.car->GetComponent<CarLook>()) look->SetLaneMarks(go);
  }
}
