/*
 * Turns a set of options into one finished level, or throws. The options are checked and their
 * defaults settled first; then each attempt builds a board in reverse, nudges it toward the
 * targets by random moves and drops it if it still misses them. The first board that meets them is
 * written, parsed back and solved, and the two sets of figures must agree before the level is
 * returned. One random stream runs through all attempts, so adding, removing or reordering a draw
 * changes the level a seed gives.
 */
#include "cars/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "cars/GridBoard.h"
#include "cars/GridMeasure.h"
#include "cars/ReverseBuilder.h"
#include "cars/SeededRandom.h"

namespace cartools {
namespace {

constexpr int kRefineSteps = 400;

struct Targets {
  int minDepth, maxDepth, minWrong;

  // How far a board is from the targets; 0 when it meets them.
  int Miss(const GridMeasure& m) const {
    // Far above the miss of a solvable board, so Refine never trades a solvable board for an
    // unsolvable one.
    if (!m.solvable) return 1 << 20;
    // A round of depth weighs as much as four wrong first taps. With depth 3 to 5 and at least 2
    // wrong taps wanted, a board of depth 2 with 1 wrong tap misses by 4 + 1 = 5.
    return 4 * (std::max(0, minDepth - m.depth) + std::max(0, m.depth - maxDepth)) +
           std::max(0, minWrong - m.wrongFirstTaps);
  }
};

// Moves one car at a time to a drawn place (same length, any heading) and keeps the move when the
// board stays solvable and comes no further from the targets, until it meets them or the steps run
// out. Solvability is re-measured after every move, so the board stays clear-able by design.
GridMeasure Refine(SeededRandom& random, const Targets& targets, int steps, GridBoard& board) {
  GridMeasure now = MeasureGrid(board);
  int miss = targets.Miss(now);
  const auto draw = [&](uint32_t bound) { return static_cast<int>(random.Below(bound)); };
  // A board that already meets the targets is returned untouched and uses up no draws.
  for (int step = 0; step < steps && miss > 0; ++step) {
    const size_t i = static_cast<size_t>(draw(static_cast<uint32_t>(board.cars.size())));
    const GridCar before = board.cars[i];
    GridCar& car = board.cars[i];
    car.rear = {draw(static_cast<uint32_t>(board.columns)),
                draw(static_cast<uint32_t>(board.rows))};
    car.heading = static_cast<Heading>(draw(4));
    const GridMeasure moved = MeasureGrid(board);
    // A move onto a wall, another car or past the edge scores twice the unsolvable miss, so it is
    // undone.
    const int movedMiss = moved.fits ? targets.Miss(moved) : 1 << 21;
    // Equal misses are kept too, which lets the board drift across a plateau instead of halting at
    // the first arrangement no single move improves.
    if (movedMiss <= miss) {
      now = moved;
      miss = movedMiss;
    } else {
      // The car is a reference into the board, so this puts the board itself back.
      car = before;
    }
  }
  return now;
}

// The message is an ordinary argument, so it is built even when the check passes; it must not
// depend on the check having failed.
void Check(bool ok, const std::string& what) {
  if (!ok) throw std::invalid_argument(what);
}

std::string Range(int low, int high) {
  return low == high ? std::to_string(low) : std::to_string(low) + " to " + std::to_string(high);
}

}  // namespace

GridSize GridFor(int cars) {
  // 2.3 cells is the mean car length at the default 30% of long cars, and 0.6 the share of cells
  // to cover. For 20 cars the area is 77, which gives 6 columns and 13 rows; for 6 cars the floor
  // of 40 gives 5 x 8.
  const int area = std::max(40, static_cast<int>(std::ceil(cars * 2.3 / 0.6)));
  const int columns = std::clamp(static_cast<int>(std::lround(std::sqrt(area / 2.0))), 5, 8);
  // Rounds up so the grid holds the whole area, unless the cap of 14 rows cuts it: 40 cars ask for
  // 20 rows of 8 and get 14.
  const int rows = std::clamp((area + columns - 1) / columns, 8, 14);
  return {columns, rows};
}

GeneratedLevel GenerateCarLevel(const GeneratorOptions& options) {
  const int cars = options.cars;
  Check(cars >= 1 && cars <= kMaxGeneratedCars, "cars must be from 1 to " +
                                                    std::to_string(kMaxGeneratedCars) + ", got " +
                                                    std::to_string(cars));
  GridSize grid = GridFor(cars);
  if (options.columns != 0) grid.columns = options.columns;
  if (options.rows != 0) grid.rows = options.rows;
  Check(grid.columns >= 2 && grid.columns <= 12,
        "columns must be from 2 to 12, got " + std::to_string(grid.columns));
  Check(grid.rows >= 2 && grid.rows <= 20,
        "rows must be from 2 to 20, got " + std::to_string(grid.rows));
  // There is no lower bound here because a negative count means that each attempt draws its own.
  Check(options.walls <= 20, "walls must be at most 20, got " + std::to_string(options.walls));
  Check(options.longCarsPercent >= 0 && options.longCarsPercent <= 100,
        "the share of long cars must be from 0 to 100%, got " +
            std::to_string(options.longCarsPercent));
  Check(options.maxAttempts >= 0, "max attempts must not be negative");
  const int minDepth = options.minDepth < 0 ? std::min(cars, 3) : options.minDepth;
  Check(minDepth <= cars,
        "min depth " + std::to_string(minDepth) + " exceeds the " + std::to_string(cars) + " cars");
  const int maxDepth = options.maxDepth < 0 ? cars : options.maxDepth;
  Check(maxDepth >= std::max(minDepth, 1), "max depth " + std::to_string(maxDepth) +
                                               " is below min depth " +
                                               std::to_string(std::max(minDepth, 1)));
  Check(options.minWrongFirstTaps >= 0 && options.minWrongFirstTaps < cars,
        "min wrong first taps must be from 0 to " + std::to_string(cars - 1) +
            " (one car at least leaves at the first tap), got " +
            std::to_string(options.minWrongFirstTaps));
  // Counts each car at its shortest length, so passing does not promise room: long cars or blocked
  // ways out can still make a build fail.
  Check(cars * 2 + std::max(options.walls, 0) <= grid.columns * grid.rows,
        std::to_string(cars) + " cars of two cells and " +
            std::to_string(std::max(options.walls, 0)) + " walls do not fit on " +
            std::to_string(grid.columns) + " x " + std::to_string(grid.rows) + " cells");

  const Targets targets{minDepth, maxDepth, options.minWrongFirstTaps};
  BuildPlan plan;
  plan.cars = cars;
  plan.longCarsPercent = options.longCarsPercent;
  plan.maxDepth = maxDepth;
  const int aimLow = std::max(minDepth, 1);
  // Without a given maximum the aim stays at a third of the cars, though deeper boards are still
  // accepted. For 12 cars and the default minimum of 3, the aim is drawn from 3 to 4.
  const int aimHigh = options.maxDepth < 0 ? std::max(aimLow, cars / 3) : maxDepth;
  SeededRandom random(options.seed);
  GeneratorProgress progress;
  progress.maxAttempts = options.maxAttempts;
  int bestMiss = 0;
  for (int attempt = 1; attempt <= options.maxAttempts; ++attempt) {
    progress.attempt = attempt;
    plan.walls = options.walls >= 0 ? options.walls : static_cast<int>(random.Below(3));
    // The checks above keep aimHigh at or above aimLow, so the bound passed to the draw is at
    // least 1.
    plan.aimDepth =
        aimLow + static_cast<int>(random.Below(static_cast<uint32_t>(aimHigh - aimLow + 1)));
    GridBoard board;
    board.name = options.name.empty() ? "Cars seed " + std::to_string(options.seed) : options.name;
    board.columns = grid.columns;
    board.rows = grid.rows;
    // A failed build leaves the best figures alone but still counts as an attempt and is reported.
    if (!BuildInReverse(random, plan, board)) {
      if (options.progress) options.progress(progress);
      continue;
    }
    const GridMeasure m = Refine(random, targets, kRefineSteps, board);
    const int miss = targets.Miss(m);
    // A negative bestDepth means no board has been measured yet; bestMiss has no meaning until
    // then.
    if (progress.bestDepth < 0 || miss < bestMiss) {
      bestMiss = miss;
      progress.bestDepth = m.depth;
      progress.bestWrongFirstTaps = m.wrongFirstTaps;
    }
    if (options.progress) options.progress(progress);
    if (miss > 0) continue;

    GeneratedLevel level;
    level.attempts = attempt;
    // The build order is an escape order; the level lists its cars in a drawn order instead, so
    // neither the list nor the colours (by list position) give the solution away.
    for (size_t i = board.cars.size(); i > 1; --i)
      std::swap(board.cars[i - 1], board.cars[random.Below(static_cast<uint32_t>(i))]);
    level.board = board;
    level.json = WriteGridBoard(board);
    // Everything below is measured on the parsed text rather than on the grid, so a difference
    // between writer, reader and grid shows up here.
    level.model = ParseCarLevel(level.json, "generated level");
    const TapRules rules(level.model);
    level.difficulty = Measure(rules, level.model.MoveBudget());
    level.solution = Solve(rules, level.model.MoveBudget());
    const Difficulty& d = level.difficulty;
    // A mismatch means the two models disagree, not that the board was unlucky, so it throws
    // instead of trying the next board. Shuffling the cars does not alter these counts.
    if (!d.withinBudget || d.depth != m.depth || d.wrongFirstTaps != m.wrongFirstTaps ||
        d.freeFirstTaps != m.freeFirstTaps)
      throw std::logic_error(
          "the generated level measures otherwise than its grid (seed " +
          std::to_string(options.seed) + ", board " + std::to_string(attempt) + "): depth " +
          std::to_string(d.depth) + " for " + std::to_string(m.depth) + ", wrong first taps " +
          std::to_string(d.wrongFirstTaps) + " for " + std::to_string(m.wrongFirstTaps));
    // The level stores the par the solver measured, for the win panel's stars.
    Layout layout = ToLayout(board);
    layout.par = d.par;
    // Replaces the text parsed above; the model, difficulty and solution stay those of the first
    // text.
    level.json = WriteCarLevel(layout);
    return level;
  }
  // Reached when the attempts run out, or at once when maxAttempts is 0.
  const std::string best =
      progress.bestDepth < 0
          ? "no board had room for every car"
          : "the closest board had depth " + std::to_string(progress.bestDepth) + " and " +
                std::to_string(progress.bestWrongFirstTaps) + " wrong first taps";
  throw std::runtime_error("gave up after " + std::to_string(options.maxAttempts) +
                           " boards: none with " + std::to_string(cars) + " cars on " +
                           std::to_string(grid.columns) + " x " + std::to_string(grid.rows) +
                           " cells, depth " + Range(minDepth, maxDepth) + " and at least " +
                           std::to_string(options.minWrongFirstTaps) +
                           " wrong first taps for seed " + std::to_string(options.seed) + "; " +
                           best + " (try a bigger board, fewer cars or looser targets)");
}

}  // namespace cartools
