#include "cars/ReverseBuilder.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "cars/TapRules.h"

namespace cartools {
namespace {

constexpr int kEmpty = -1, kWall = -2;
constexpr Heading kHeadings[] = {Heading::North, Heading::East, Heading::South, Heading::West};

struct Candidate {
  GridCar car;
  int up;     // the longest chain of cars that would wait, one for the next, down to this car
  int cover;  // cars that could leave at once now and would wait for this one
};

// A board being built in the reverse of an escape order. Car k of the build leaves after every car
// placed after it, so it may only be blocked by those: a new car goes where its way out is clear of
// every car already placed.
class Builder {
 public:
  Builder(int columns, int rows)
      : columns_(columns), rows_(rows), owner_(columns * rows, kEmpty), lanes_(columns * rows, 0) {}

  bool Inside(GridCell c) const {
    return c.column >= 0 && c.row >= 0 && c.column < columns_ && c.row < rows_;
  }
  int Owner(GridCell c) const { return owner_[c.column + c.row * columns_]; }
  void AddWall(GridCell c) { owner_[c.column + c.row * columns_] = kWall; }

  // Every place a car of `length` cells can go, in a fixed order.
  void Candidates(int length, std::vector<Candidate>& out) const {
    for (int row = 0; row < rows_; ++row)
      for (int column = 0; column < columns_; ++column)
        for (Heading heading : kHeadings) {
          const GridCar car{{column, row}, heading, length};
          CarSet waiting = 0;
          bool fits = true;
          for (int i = 0; i < length && fits; ++i) {
            const GridCell cell = Step(car.rear, heading, i);
            fits = Inside(cell) && Owner(cell) == kEmpty;
            if (fits) waiting |= lanes_[cell.column + cell.row * columns_];
          }
          for (GridCell cell = Step(FrontCell(car), heading); fits && Inside(cell);
               cell = Step(cell, heading))
            fits = Owner(cell) == kEmpty;
          if (!fits) continue;
          int up = 0;
          for (int k = 0; k < static_cast<int>(cars_.size()); ++k)
            if (waiting >> k & 1) up = std::max(up, up_[k]);
          out.push_back({car, up + 1, std::popcount(waiting & free_)});
        }
  }

  void Place(const Candidate& c) {
    const int k = static_cast<int>(cars_.size());
    for (int i = 0; i < c.car.length; ++i) {
      const GridCell cell = Step(c.car.rear, c.car.heading, i);
      owner_[cell.column + cell.row * columns_] = k;
    }
    for (int i = 0; i < c.car.length; ++i) {
      const GridCell cell = Step(c.car.rear, c.car.heading, i);
      free_ &= ~lanes_[cell.column + cell.row * columns_];
    }
    for (GridCell cell = Step(FrontCell(c.car), c.car.heading); Inside(cell);
         cell = Step(cell, c.car.heading))
      lanes_[cell.column + cell.row * columns_] |= CarSet{1} << k;
    free_ |= CarSet{1} << k;
    cars_.push_back(c.car);
    up_.push_back(c.up);
    depth_ = std::max(depth_, c.up);
  }

  int depth() const { return depth_; }
  const std::vector<GridCar>& cars() const { return cars_; }

 private:
  int columns_, rows_;
  std::vector<int> owner_;     // per cell: a car of the build, kEmpty or kWall
  std::vector<CarSet> lanes_;  // per cell: the cars whose way out crosses it
  std::vector<GridCar> cars_;
  std::vector<int> up_;
  CarSet free_ = 0;  // cars whose way out no car stands in yet
  int depth_ = 0;
};

}  // namespace

bool BuildInReverse(SeededRandom& random, const BuildPlan& plan, GridBoard& board) {
  Builder builder(board.columns, board.rows);
  for (int placed = 0, tries = 0; placed < plan.walls && tries < 400; ++tries) {
    const GridCell cell{static_cast<int>(random.Below(static_cast<uint32_t>(board.columns))),
                        static_cast<int>(random.Below(static_cast<uint32_t>(board.rows)))};
    if (builder.Owner(cell) != kEmpty) continue;
    builder.AddWall(cell);
    board.walls.push_back(cell);
    ++placed;
  }
  std::vector<Candidate> all, raise, keep, best;
  for (int k = 0; k < plan.cars; ++k) {
    const int preferred = static_cast<int>(random.Below(100)) < plan.longCarsPercent ? 3 : 2;
    all.clear();
    builder.Candidates(preferred, all);
    if (plan.longCarsPercent > 0 && plan.longCarsPercent < 100)
      builder.Candidates(5 - preferred, all);
    raise.clear();
    keep.clear();
    for (const Candidate& c : all) {
      if (c.up <= builder.depth())
        keep.push_back(c);
      else if (c.up <= plan.maxDepth)
        raise.push_back(c);
    }
    const int want = (plan.aimDepth * (k + 1) + plan.cars - 1) / plan.cars;
    std::vector<Candidate>* from = builder.depth() < want ? &raise : &keep;
    if (from->empty()) from = from == &raise ? &keep : &raise;
    if (from->empty()) return false;
    // Cars of the preferred length come first in the list; keep to them when there are any.
    size_t choices = 0;
    while (choices < from->size() && (*from)[choices].car.length == preferred) ++choices;
    if (choices == 0) choices = from->size();
    int most = 0;
    for (size_t i = 0; i < choices; ++i) most = std::max(most, (*from)[i].cover);
    best.clear();
    for (size_t i = 0; i < choices; ++i)
      if ((*from)[i].cover == most) best.push_back((*from)[i]);
    builder.Place(best[random.Below(static_cast<uint32_t>(best.size()))]);
  }
  board.cars = builder.cars();
  return true;
}

}  // namespace cartools
