#include "cars/CarColours.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "cars/GridBoard.h"

namespace cartools {
namespace {

constexpr float kTouchGap = 0.3f;    // floor between two cars that still touch
constexpr float kSharedFace = 0.1f;  // face length two touching cars have in common
constexpr float kCornerGap = 0.3f;   // both gaps at most this: the cars meet at a corner

struct Extent {
  float halfX, halfZ;
};

Extent Footprint(const LayoutCar& car) {
  const float along = CarLength(car.length) / 2, across = kCarWidth / 2;
  const bool northSouth = car.heading == Heading::North || car.heading == Heading::South;
  return northSouth ? Extent{across, along} : Extent{along, across};
}

// Floor between the two cars along x and along z; negative: their spans overlap by that much.
void Gaps(const LayoutCar& a, const LayoutCar& b, float& gapX, float& gapZ) {
  const Extent ea = Footprint(a), eb = Footprint(b);
  gapX = std::fabs(a.x - b.x) - (ea.halfX + eb.halfX);
  gapZ = std::fabs(a.z - b.z) - (ea.halfZ + eb.halfZ);
}

bool CornerToCorner(const LayoutCar& a, const LayoutCar& b) {
  float gapX = 0, gapZ = 0;
  Gaps(a, b, gapX, gapZ);
  return gapX <= kCornerGap && gapZ <= kCornerGap && !CarsTouch(a, b);
}

// Colours the cars depth-first, the most constrained car first (the one whose touching cars wear
// the most different colours already), trying its colours best first. Planar contact graphs are
// four-colourable, so with five colours the search hardly ever steps back.
class Painter {
 public:
  explicit Painter(const std::vector<LayoutCar>& cars) : touch_(cars.size()) {
    corner_.resize(cars.size());
    for (size_t i = 0; i < cars.size(); ++i)
      for (size_t j = i + 1; j < cars.size(); ++j) {
        if (CarsTouch(cars[i], cars[j])) {
          touch_[i].push_back(j);
          touch_[j].push_back(i);
        } else if (CornerToCorner(cars[i], cars[j])) {
          corner_[i].push_back(j);
          corner_[j].push_back(i);
        }
      }
    paint_.assign(cars.size(), -1);
  }

  std::vector<int> Run() {
    if (!Place(0)) {
      // Not reached for cars on a board (see above), but bounded all the same: the colours in
      // turn.
      for (size_t i = 0; i < paint_.size(); ++i) paint_[i] = static_cast<int>(i % kPaintCount);
    }
    return paint_;
  }

 private:
  size_t MostConstrained() const {
    size_t best = paint_.size();
    int bestSeen = -1;
    size_t bestDegree = 0;
    for (size_t i = 0; i < paint_.size(); ++i) {
      if (paint_[i] >= 0) continue;
      std::array<bool, kPaintCount> seen{};
      for (size_t j : touch_[i])
        if (paint_[j] >= 0) seen[static_cast<size_t>(paint_[j])] = true;
      const int count = static_cast<int>(std::count(seen.begin(), seen.end(), true));
      if (count > bestSeen || (count == bestSeen && touch_[i].size() > bestDegree)) {
        best = i;
        bestSeen = count;
        bestDegree = touch_[i].size();
      }
    }
    return best;
  }

  bool Place(size_t placed) {
    if (placed == paint_.size()) return true;
    if (++steps_ > kMaxSteps) return false;
    const size_t car = MostConstrained();
    std::array<int, kPaintCount> cornerUse{}, used{};
    std::array<bool, kPaintCount> taken{};
    for (size_t j : touch_[car])
      if (paint_[j] >= 0) taken[static_cast<size_t>(paint_[j])] = true;
    for (size_t j : corner_[car])
      if (paint_[j] >= 0) ++cornerUse[static_cast<size_t>(paint_[j])];
    for (int p : paint_)
      if (p >= 0) ++used[static_cast<size_t>(p)];
    std::array<int, kPaintCount> order{};
    for (int c = 0; c < kPaintCount; ++c) order[static_cast<size_t>(c)] = c;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      const size_t ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
      return cornerUse[ia] != cornerUse[ib] ? cornerUse[ia] < cornerUse[ib] : used[ia] < used[ib];
    });
    for (int colour : order) {
      if (taken[static_cast<size_t>(colour)]) continue;
      paint_[car] = colour;
      if (Place(placed + 1)) return true;
    }
    paint_[car] = -1;
    return false;
  }

  std::vector<std::vector<size_t>> touch_, corner_;
  std::vector<int> paint_;
  int steps_ = 0;
  static constexpr int kMaxSteps = 1 << 16;
};

}  // namespace

bool CarsTouch(const LayoutCar& a, const LayoutCar& b) {
  float gapX = 0, gapZ = 0;
  Gaps(a, b, gapX, gapZ);
  return (gapX <= kTouchGap && gapZ <= -kSharedFace) || (gapZ <= kTouchGap && gapX <= -kSharedFace);
}

std::vector<int> PaintCars(const std::vector<LayoutCar>& cars) {
  return Painter(cars).Run();
}

}  // namespace cartools
