#include "cars/LevelGenerator.h"

#include <algorithm>
#include <stdexcept>

#include "cars/SeededRandom.h"

namespace cartools {
namespace {

constexpr int kCells = 10;
// Cells a little shorter than half a car's slot: two cars nose to tail stand 0.1 apart and a car
// beside a crossing car 0.125 away, well inside the probes' reach of 0.2 past the bumper, so no
// probe ends on a face and the game and the model cannot disagree on a rounding.
constexpr float kCell = 0.95f;

float CellCentre(int i) {
  return (static_cast<float>(i) - (kCells - 1) / 2.f) * kCell;
}

class Board {
 public:
  bool Free(int c, int r) const {
    return c >= 0 && r >= 0 && c < kCells && r < kCells && !taken_[c][r];
  }
  void Take(int c, int r) { taken_[c][r] = true; }
  void Reserve(int c, int r) { ahead_[c][r] = true; }
  bool Reserved(int c, int r) const { return ahead_[c][r]; }

 private:
  bool taken_[kCells][kCells] = {};
  bool ahead_[kCells][kCells] = {};  // some car drives through this cell on its way out
};

bool PlaceCar(SeededRandom& random, Board& board, Layout& layout) {
  for (int tries = 0; tries < 200; ++tries) {
    const Heading heading = static_cast<Heading>(random.Below(4));
    const bool alongZ = heading == Heading::North || heading == Heading::South;
    const int c = static_cast<int>(random.Below(alongZ ? kCells : kCells - 1));
    const int r = static_cast<int>(random.Below(alongZ ? kCells - 1 : kCells));
    const int c2 = alongZ ? c : c + 1, r2 = alongZ ? r + 1 : r;
    if (!board.Free(c, r) || !board.Free(c2, r2)) continue;
    board.Take(c, r);
    board.Take(c2, r2);
    const int dc = heading == Heading::East ? 1 : heading == Heading::West ? -1 : 0;
    const int dr = heading == Heading::North ? 1 : heading == Heading::South ? -1 : 0;
    for (int ac = (dc < 0 ? c : c2) + dc, ar = (dr < 0 ? r : r2) + dr;
         ac >= 0 && ar >= 0 && ac < kCells && ar < kCells; ac += dc, ar += dr)
      board.Reserve(ac, ar);
    layout.cars.push_back(
        {(CellCentre(c) + CellCentre(c2)) / 2, (CellCentre(r) + CellCentre(r2)) / 2, heading});
    return true;
  }
  return false;
}

// Walls go on free cells that no car has to cross, so that they shape the board without walling
// a car in for good.
void PlaceWalls(SeededRandom& random, Board& board, Layout& layout, int count) {
  for (int tries = 0; tries < 400 && static_cast<int>(layout.walls.size()) < count; ++tries) {
    const int c = static_cast<int>(random.Below(kCells)),
              r = static_cast<int>(random.Below(kCells));
    if (!board.Free(c, r) || board.Reserved(c, r)) continue;
    board.Take(c, r);
    layout.walls.push_back({CellCentre(c), CellCentre(r), kCell, kCell});
  }
}

}  // namespace

GeneratedLevel GenerateCarLevel(const GeneratorOptions& options) {
  if (options.cars < 1 || options.cars > kMaxGeneratedCars)
    throw std::invalid_argument("cars must be from 1 to " + std::to_string(kMaxGeneratedCars) +
                                ", got " + std::to_string(options.cars));
  if (options.walls > 20)
    throw std::invalid_argument("walls must be at most 20, got " + std::to_string(options.walls));
  const int minDepth = options.minDepth < 0 ? std::min(options.cars, 3) : options.minDepth;
  if (minDepth > options.cars)
    throw std::invalid_argument("min depth " + std::to_string(minDepth) + " exceeds the " +
                                std::to_string(options.cars) + " cars");

  SeededRandom random(options.seed);
  for (int attempt = 1; attempt <= options.maxAttempts; ++attempt) {
    GeneratedLevel level;
    level.layout.name = "Cars seed " + std::to_string(options.seed);
    Board board;
    bool placed = true;
    for (int i = 0; i < options.cars && placed; ++i) placed = PlaceCar(random, board, level.layout);
    if (!placed) continue;
    const int walls = options.walls >= 0 ? options.walls : 2 + static_cast<int>(random.Below(3));
    PlaceWalls(random, board, level.layout, walls);

    level.json = WriteCarLevel(level.layout);
    level.model = ParseCarLevel(level.json, "generated level");
    level.solution = Solve(level.model);
    if (!level.solution.solved || level.solution.depth < minDepth) continue;
    level.attempts = attempt;
    return level;
  }
  throw std::runtime_error("no solvable board with " + std::to_string(options.cars) +
                           " cars and depth " + std::to_string(minDepth) + " found for seed " +
                           std::to_string(options.seed) + " in " +
                           std::to_string(options.maxAttempts) + " attempts");
}

}  // namespace cartools
