/*
 * Builds a level document as one JSON list of objects: the root with its controller, then the
 * board, the cars, the walls and the exits. Pieces name kit templates and carry only their own
 * placement and overrides, and ids numbered from 1 tie the controller's references to the cars.
 * The board goes before the other pieces because it settles the Edges that Car and AddExits then
 * read for path ends and exit places. Bad car lengths, board sizes and pars throw before any text
 * is returned.
 */
#include "cars/CarLevelWriter.h"

#include <nlohmann/json.hpp>

#include "cars/BoardFraming.h"
#include "cars/CarColours.h"

#include <cmath>
#include <stdexcept>

namespace cartools {
namespace {

using Json = nlohmann::ordered_json;

// The car kit's body colours (CarColours.h says which car wears which).
const float kPaints[kPaintCount][4] = {{0.85f, 0.2f, 0.18f, 1},
                                       {0.2f, 0.45f, 0.85f, 1},
                                       {0.95f, 0.75f, 0.15f, 1},
                                       {0.25f, 0.7f, 0.35f, 1},
                                       {0.55f, 0.3f, 0.75f, 1}};

// Four decimals: the files stay readable, and the game and the tools read the same numbers.
double Round(float v) {
  // Widening before rounding sheds the float's noise: 0.95f is about 0.94999999 as a double and
  // comes out as 0.95.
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

// Degrees about the vertical axis, clockwise seen from above: 0 faces +z and 90 faces +x.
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

// For each of the four headings exactly one of dx and dz is nonzero, so callers test for 0 to tell
// the axis of travel from the one that stays fixed.
Direction Along(Heading heading) {
  return {heading == Heading::East   ? 1.f
          : heading == Heading::West ? -1.f
                                     : 0.f,
          heading == Heading::North   ? 1.f
          : heading == Heading::South ? -1.f
                                      : 0.f};
}

// Where the board ends for the cars: where their paths end and where the exits stand, from the
// board's centre.
struct Edges {
  // The defaults suit the kit's board as it stands; Board replaces all four when the layout gives
  // a size. They are distances from the centre, and the sign comes from Direction.
  float pathEnd = kPathExit;
  float exitX = kBoardHalf, exitNorth = kBoardHalf, exitSouth = kBoardHalf;
};

// `n` is the car's number from 1 and becomes its id; `colour` must be a valid index into kPaints.
Json Car(const LayoutCar& car, int n, int colour, const Edges& edges) {
  if (car.length != 2 && car.length != 3)
    throw std::invalid_argument("car " + std::to_string(n) + " is " + std::to_string(car.length) +
                                " cells long; the kit has cars of 2 and 3 cells");
  const Direction d = Along(car.heading);
  // Only the coordinate along the heading moves to the edge. With pathEnd 14, a car at (2, -1)
  // heading north ends at (2, 14), and one heading west ends at (-14, -1).
  const float toX = d.dx != 0 ? d.dx * edges.pathEnd : car.x,
              toZ = d.dz != 0 ? d.dz * edges.pathEnd : car.z;
  const float* paint = kPaints[colour];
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
  // A wall of one unit each way carries no scale; a grid wall of 0.95 gets [0.95, 1, 0.95].
  if (wall.sizeX != 1 || wall.sizeZ != 1)
    out["transform"]["scale"] = {Round(wall.sizeX), 1, Round(wall.sizeZ)};
  return out;
}

// One exit where each lane leaves the board, in the order the cars first use them.
void AddExits(Json& objects, const std::vector<LayoutCar>& cars, const Edges& edges) {
  std::vector<std::pair<Json, Heading>> exits;
  for (const LayoutCar& car : cars) {
    const Direction d = Along(car.heading);
    // East and west lanes also pick a value here, but it goes unused because their exit keeps the
    // car's z.
    const float exitZ = d.dz > 0 ? edges.exitNorth : edges.exitSouth;
    const Json at = Point(d.dx != 0 ? d.dx * edges.exitX : car.x, d.dz != 0 ? d.dz * exitZ : car.z);
    bool known = false;
    // Points are compared after rounding, so differences lost in the fourth decimal do not split a
    // lane. Two cars heading north at x = 1 share one exit, while a southbound car at x = 1 gets
    // its own.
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

// The kit's board, fitted to the layout's size when it gives one: the road under the cells and
// the camera framing it (the kit writes the fields overridden here).
Json Board(const Layout& layout, Edges& edges) {
  Json board = {
      {"id", "board"}, {"template", {{"asset", "kits/cars/Board.prefab"}}}, {"parent", "level"}};
  // The kit's own board needs no overrides, and `edges` keeps its defaults.
  if (layout.boardWidth == 0 && layout.boardDepth == 0) return board;
  // Written as a negated test so that a NaN side is refused too, since comparing it with 0 gives
  // false.
  if (!(layout.boardWidth > 0 && layout.boardDepth > 0))
    throw std::invalid_argument("the board is " + std::to_string(layout.boardWidth) + " x " +
                                std::to_string(layout.boardDepth) +
                                "; give both sides, positive, or neither");
  const BoardFraming f = FrameBoard(layout.boardWidth, layout.boardDepth);
  // Filled by position, so the values must stay in the order Edges declares its fields.
  edges = {f.pathEnd, f.exitX, f.exitNorth, f.exitSouth};
  board["overrides"] = {
      {"ground",
       {{"transform",
         {{"position", {0, Round(f.roadY), Round(f.roadZ)}},
          {"scale", {Round(f.roadWidth), Round(f.roadThickness), Round(f.roadDepth)}}}}}},
      {"camera",
       {{"transform", {{"position", {0, Round(f.cameraY), Round(f.cameraZ)}}}},
        {"components", {{"Camera", {{"orthographicSize", Round(f.cameraSize)}}}}}}}};
  return board;
}

}  // namespace

std::string WriteCarLevel(const Layout& layout) {
  if (layout.par < 0)
    throw std::invalid_argument("the par is " + std::to_string(layout.par) +
                                "; give the fewest taps, or 0 for none");
  // Starting from an explicit array makes a level without cars write [] and not null.
  Json cars = Json::array();
  // These ids must match the ones Car builds below: both count from 1 in the layout's order.
  for (size_t i = 0; i < layout.cars.size(); ++i)
    cars.push_back(Ref("car-" + std::to_string(i + 1), "VehicleController"));
  Json controller = {{"type", "LevelController"}, {"cars", cars}};
  if (layout.par > 0) controller["par"] = layout.par;
  Json objects = Json::array();
  objects.push_back({{"id", "level"},
                     {"name", layout.name},
                     {"components", Json::array({{{"type", "LevelPrefab"}, {"priorityLevel", 0}},
                                                 {{"type", "IngameManager"}},
                                                 controller})}});
  // Board fills `edges`, so it has to run before the first Car and before AddExits.
  Edges edges;
  objects.push_back(Board(layout, edges));
  const std::vector<int> colours = PaintCars(layout.cars);
  for (size_t i = 0; i < layout.cars.size(); ++i)
    objects.push_back(Car(layout.cars[i], static_cast<int>(i + 1), colours[i], edges));
  for (size_t i = 0; i < layout.walls.size(); ++i)
    objects.push_back(Wall(layout.walls[i], static_cast<int>(i + 1)));
  AddExits(objects, layout.cars, edges);

  // One object per line, as the hand-made levels are written.
  std::string out = "{ \"objects\": [\n";
  for (size_t i = 0; i < objects.size(); ++i)
    out += "  " + objects[i].dump() + (i + 1 < objects.size() ? ",\n" : "\n");
  return out + "] }\n";
}

}  // namespace cartools
