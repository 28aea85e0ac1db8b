#include "cars/TapRules.h"

#include <algorithm>
#include <cmath>

#include "cars/FlatGeometry.h"

namespace cartools {
namespace {

// The pieces of path the car's centre covers from where it parks to the path's end.
std::vector<FlatBox> WayOut(const ModelCar& car) {
  std::vector<FlatBox> pieces;
  float travelled = 0;
  for (size_t i = 0; i + 1 < car.path.size(); ++i) {
    const Point2 a = car.path[i], b = car.path[i + 1];
    const float len = std::hypot(b.x - a.x, b.z - a.z);
    const float from = std::max(car.startDistance - travelled, 0.f);
    travelled += len;
    if (len <= 0 || from >= len) continue;
    const float f = from / len;
    const Point2 start{a.x + (b.x - a.x) * f, a.z + (b.z - a.z) * f};
    pieces.push_back(SweptAlong(car.parked, start, b));
  }
  return pieces;
}

}  // namespace

const char* ToString(TapOutcome outcome) {
  switch (outcome) {
    case TapOutcome::Escapes:
      return "escapes";
    case TapOutcome::Crashes:
      return "crashes";
    case TapOutcome::Reverses:
      return "reverses";
    case TapOutcome::Ignored:
      return "ignored";
  }
  return "?";
}

TapRules::TapRules(const CarLevelModel& model) {
  const int count = static_cast<int>(model.cars.size());
  struct Hit {
    float distance;
    int car;  // -1: a collider that is not a car
  };
  // The cars a probe's rays meet before they meet anything else.
  auto sees = [&](const std::vector<ProbeRay>& probe, int self) {
    CarSet seen = 0;
    std::vector<Hit> hits;
    for (const ProbeRay& ray : probe) {
      hits.clear();
      for (int j = 0; j < count; ++j) {
        if (j == self) continue;  // the probe starts inside its own car
        const float d = RayHit(ray, model.cars[j].parked);
        if (d >= 0) hits.push_back({d, j});
      }
      for (const Obstacle& o : model.obstacles) {
        const float d = RayHit(ray, o.box);
        if (d >= 0) hits.push_back({d, -1});
      }
      // Ties are broken by index (other colliders first), so the result never depends on the
      // standard library's sort.
      std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.car < b.car;
      });
      for (const Hit& hit : hits) {
        if (hit.car < 0) break;
        seen |= CarSet{1} << hit.car;
      }
    }
    return seen;
  };
  for (int i = 0; i < count; ++i) {
    const ModelCar& car = model.cars[i];
    Car rules;
    for (const FlatBox& piece : WayOut(car)) {
      for (int j = 0; j < count; ++j)
        if (j != i && Overlaps(piece, model.cars[j].parked)) rules.inTheWay |= CarSet{1} << j;
      for (const Obstacle& o : model.obstacles)
        if (o.stopsCars && Overlaps(piece, o.box)) rules.wallInTheWay = true;
    }
    rules.frontSees = sees(car.front, i);
    rules.rearSees = sees(car.rear, i);
    cars_.push_back(rules);
  }
}

TapOutcome TapRules::Tap(CarSet onBoard, int car) const {
  const Car& rules = cars_[car];
  if ((rules.frontSees & onBoard) == 0) {
    const bool blocked = rules.wallInTheWay || (rules.inTheWay & onBoard) != 0;
    return blocked ? TapOutcome::Crashes : TapOutcome::Escapes;
  }
  return (rules.rearSees & onBoard) == 0 ? TapOutcome::Reverses : TapOutcome::Ignored;
}

}  // namespace cartools
