#include "hex/HexGenerator.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <tuple>

#include "cars/SeededRandom.h"
#include "hex/BoardChecks.h"
#include "hex/HexLevelReader.h"
#include "hex/HexLevelWriter.h"

namespace hextools {
namespace {

using Random = cartools::SeededRandom;

constexpr int kMaxTaps = kSides - 1;
constexpr int kUsualDegree = 3;       // roads a tile: more makes a busy crossing
constexpr int kMostDegree = 4;        // allowed only to reach a cell the tree could not otherwise
constexpr double kShapeJitter = 1.0;  // world units added at random to a cell's distance
constexpr long kSearchNodes = 200'000;

double Unit(Random& random) {
  return static_cast<double>(random.Next() >> 11) * (1.0 / 9007199254740992.0);
}

// A board under construction: cells, which of their sides carry a road, and the patterns.
class Draft {
 public:
  Draft(const HexGeneratorOptions& options, Random& random) : options_(options), random_(random) {}

  // Grows a patch of `tiles` cells out from the origin, nearest cells first by a distance that
  // counts height less than width, with some noise so that outlines vary.
  void GrowShape() {
    cells_ = {{0, 0}};
    std::set<Axial> taken{{0, 0}};
    const double squash = 100.0 / options_.tallness;
    while (static_cast<int>(cells_.size()) < options_.tiles) {
      Axial best{};
      double bestScore = 0;
      bool any = false;
      std::set<Axial> seen;
      for (const Axial& cell : cells_)
        for (int s = 0; s < kSides; ++s) {
          const Axial next = Neighbour(cell, s);
          if (taken.count(next) || !seen.insert(next).second) continue;
          const Point c = CentreOf(next);
          const double score =
              std::sqrt(c.x * c.x + c.z * squash * c.z * squash) + kShapeJitter * Unit(random_);
          if (!any || score < bestScore) {
            best = next;
            bestScore = score;
            any = true;
          }
        }
      cells_.push_back(best);
      taken.insert(best);
    }
    neighbours_.assign(cells_.size(), {});
    for (size_t i = 0; i < cells_.size(); ++i)
      for (int s = 0; s < kSides; ++s) {
        neighbours_[i][static_cast<size_t>(s)] = -1;
        for (size_t j = 0; j < cells_.size(); ++j)
          if (cells_[j] == Neighbour(cells_[i], s))
            neighbours_[i][static_cast<size_t>(s)] = static_cast<int>(j);
      }
    patterns_.assign(cells_.size(), RoadPattern());
    trucks_.assign(cells_.size(), -1);
  }

  // A random tree of roads over every cell, grown sometimes from its newest end (long winding
  // roads) and sometimes from anywhere (branches), then a few extra links for loops.
  bool LayRoads() {
    std::vector<bool> reached(cells_.size(), false);
    const size_t start = random_.Below(static_cast<uint32_t>(cells_.size()));
    reached[start] = true;
    std::vector<size_t> active{start};
    while (!active.empty()) {
      const size_t slot = random_.Below(2) == 0
                              ? active.size() - 1
                              : random_.Below(static_cast<uint32_t>(active.size()));
      const size_t at = active[slot];
      std::vector<int> open;
      if (Degree(at) < kUsualDegree)
        for (int s = 0; s < kSides; ++s)
          if (const int j = NeighbourOf(at, s); j >= 0 && !reached[static_cast<size_t>(j)])
            open.push_back(s);
      if (open.empty()) {
        active.erase(active.begin() + static_cast<long>(slot));
        continue;
      }
      const int side = open[random_.Below(static_cast<uint32_t>(open.size()))];
      const size_t next = static_cast<size_t>(NeighbourOf(at, side));
      Link(at, side);
      reached[next] = true;
      active.push_back(next);
    }
    // Cells walled in by full junctions join through a fourth road.
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t i = 0; i < cells_.size(); ++i) {
        if (reached[i]) continue;
        for (int s = 0; s < kSides; ++s) {
          const int j = NeighbourOf(i, s);
          if (j < 0 || !reached[static_cast<size_t>(j)] ||
              Degree(static_cast<size_t>(j)) >= kMostDegree)
            continue;
          Link(i, s);
          reached[i] = grew = true;
          break;
        }
      }
    }
    if (std::find(reached.begin(), reached.end(), false) != reached.end()) return false;
    for (size_t i = 0; i < cells_.size(); ++i)
      for (int s = 0; s < 3; ++s) {  // each pair once: the other three sides are the neighbours'
        const int j = NeighbourOf(i, s);
        if (j < 0 || patterns_[i].Road(s) || Degree(i) >= kUsualDegree ||
            Degree(static_cast<size_t>(j)) >= kUsualDegree)
          continue;
        if (static_cast<int>(random_.Below(100)) < options_.loopPercent) Link(i, s);
      }
    return true;
  }

  void ScatterKerbs() {
    for (size_t i = 0; i < cells_.size(); ++i)
      for (int s = 0; s < 3; ++s)
        if (patterns_[i].Road(s) && static_cast<int>(random_.Below(100)) < options_.kerbPercent)
          KerbAlong(i, s);
  }

  // A kerb on a road that `tile` shares with a neighbour, on a random bank.
  void KerbSomeRoadOf(size_t tile) {
    std::vector<int> roads;
    for (int s = 0; s < kSides; ++s)
      if (patterns_[tile].Road(s)) roads.push_back(s);
    if (!roads.empty()) KerbAlong(tile, roads[random_.Below(static_cast<uint32_t>(roads.size()))]);
  }

  // Kerbs on the tiles that look the same at two rotations, until none does.
  bool BreakSymmetry() {
    for (size_t round = 0; round < 4 * cells_.size(); ++round) {
      std::vector<size_t> symmetric;
      for (size_t i = 0; i < cells_.size(); ++i)
        if (patterns_[i].IsSymmetric()) symmetric.push_back(i);
      if (symmetric.empty()) return true;
      KerbSomeRoadOf(symmetric[random_.Below(static_cast<uint32_t>(symmetric.size()))]);
    }
    return false;
  }

  HexBoard Board() const {
    std::vector<BoardTile> tiles;
    for (size_t i = 0; i < cells_.size(); ++i) {
      BoardTile tile;
      tile.id = "tile-" + std::to_string(i);
      tile.name = "Tile " + std::to_string(i);
      tile.at = cells_[i];
      tile.pattern = patterns_[i];
      if (trucks_[i] >= 0) tile.truck = Truck{"truck-" + std::to_string(i), trucks_[i]};
      tiles.push_back(tile);
    }
    HexBoard board(std::move(tiles));
    board.SetName(options_.name.empty() ? "Hex seed " + std::to_string(options_.seed)
                                        : options_.name);
    return board;
  }

  int Kinds() const {
    std::set<std::string> kinds;
    for (const RoadPattern& p : patterns_) kinds.insert(p.Kind());
    return static_cast<int>(kinds.size());
  }

  // Trucks on roads, each looking along its road at a tile that carries no truck, so that every
  // truck pulses once the board is home.
  bool PlaceTrucks(int count) {
    trucks_.assign(cells_.size(), -1);
    std::vector<bool> watched(cells_.size(), false);
    std::vector<std::pair<size_t, int>> spots;
    for (size_t i = 0; i < cells_.size(); ++i)
      for (int s = 0; s < kSides; ++s)
        if (patterns_[i].Road(s)) spots.push_back({i, s});
    int placed = 0;
    while (placed < count && !spots.empty()) {
      const size_t pick = random_.Below(static_cast<uint32_t>(spots.size()));
      const auto [tile, side] = spots[pick];
      spots.erase(spots.begin() + static_cast<long>(pick));
      const size_t ahead = static_cast<size_t>(NeighbourOf(tile, side));
      if (trucks_[tile] >= 0 || watched[tile] || trucks_[ahead] >= 0) continue;
      trucks_[tile] = side;
      watched[ahead] = true;
      ++placed;
    }
    return placed == count;
  }

 private:
  int NeighbourOf(size_t i, int s) const { return neighbours_[i][static_cast<size_t>(s)]; }
  int Degree(size_t i) const { return patterns_[i].RoadCount(); }

  void Link(size_t i, int s) {
    patterns_[i].SetRoad(s, true);
    patterns_[static_cast<size_t>(NeighbourOf(i, s))].SetRoad(Opposite(s), true);
  }

  bool Straight(size_t i, int s) const {
    return Degree(i) == 2 && patterns_[i].Road(s) && patterns_[i].Road(Opposite(s));
  }

  // Kerbs the road out of side s of tile i on a random bank (the other one when that bank has a
  // kerb already); the neighbour shows it on its own side of the edge. Through straight roads at
  // either end the kerb runs on along the same bank, as a pavement does, instead of stopping in
  // the middle of a tile.
  void KerbAlong(size_t i, int s) {
    bool left = random_.Below(2) == 0;
    if (left ? patterns_[i].KerbLeft(s) : patterns_[i].KerbRight(s)) left = !left;
    AddKerb(i, s, left);
    // Looking the other way along the road, the same bank is on the other hand.
    for (const auto& [start, side, hand] :
         {std::tuple{i, Opposite(s), !left},
          std::tuple{static_cast<size_t>(NeighbourOf(i, s)), s, left}}) {
      size_t at = start;
      for (size_t steps = 0; steps < cells_.size() && Straight(at, side); ++steps) {
        AddKerb(at, side, hand);
        at = static_cast<size_t>(NeighbourOf(at, side));
      }
    }
  }

  void AddKerb(size_t i, int s, bool left) {
    patterns_[i].AddKerb(s, left);
    patterns_[static_cast<size_t>(NeighbourOf(i, s))].AddKerb(Opposite(s), !left);
  }

  const HexGeneratorOptions& options_;
  Random& random_;
  std::vector<Axial> cells_;
  std::vector<std::array<int, kSides>> neighbours_;
  std::vector<RoadPattern> patterns_;
  std::vector<int> trucks_;
};

// Taps a tile for the start: `par` in all, each tile from `least` to five.
Turns Shuffle(const HexBoard& board, int par, int least, Random& random) {
  std::vector<int> taps(board.size(), least);
  for (int left = par - least * static_cast<int>(board.size()); left > 0; --left) {
    std::vector<size_t> open;
    for (size_t i = 0; i < taps.size(); ++i)
      if (taps[i] < kMaxTaps) open.push_back(i);
    ++taps[open[random.Below(static_cast<uint32_t>(open.size()))]];
  }
  Turns turns;
  for (size_t i = 0; i < board.size(); ++i) turns.push_back(Wrap(board.tiles()[i].home - taps[i]));
  return turns;
}

bool SameBoard(const HexBoard& a, const HexBoard& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const BoardTile &x = a.tiles()[i], &y = b.tiles()[i];
    if (!(x.at == y.at) || !(x.pattern == y.pattern) || x.turn != y.turn || x.home != y.home ||
        x.truck.has_value() != y.truck.has_value() ||
        (x.truck && (x.truck->facing != y.truck->facing || x.truck->id != y.truck->id)))
      return false;
  }
  return true;
}

void CheckOptions(const HexGeneratorOptions& o, int least) {
  auto fail = [](const std::string& what) { throw std::invalid_argument(what); };
  if (o.tiles < kMinGeneratedTiles || o.tiles > kMaxGeneratedTiles)
    fail("tiles must be from " + std::to_string(kMinGeneratedTiles) + " to " +
         std::to_string(kMaxGeneratedTiles) + ", got " + std::to_string(o.tiles));
  if (o.par >= 0 && (o.par < least * o.tiles || o.par > kMaxTaps * o.tiles))
    fail("par must be from " + std::to_string(least * o.tiles) + " to " +
         std::to_string(kMaxTaps * o.tiles) + " for " + std::to_string(o.tiles) + " tiles" +
         (o.allowHome ? "" : " (one tap a tile at least, unless tiles may start at home)") +
         ", got " + std::to_string(o.par));
  if (o.trucks > o.tiles / 2)
    fail("trucks must be at most half the tiles (" + std::to_string(o.tiles / 2) + "), got " +
         std::to_string(o.trucks));
  if (o.tallness < 50 || o.tallness > 400)
    fail("tallness must be from 50 to 400 percent, got " + std::to_string(o.tallness));
  if (o.loopPercent < 0 || o.loopPercent > 100 || o.kerbPercent < 0 || o.kerbPercent > 100)
    fail("loop and kerb chances are percentages from 0 to 100");
  if (o.minKinds > 13) fail("min kinds must be at most 13, got " + std::to_string(o.minKinds));
  if (o.maxAttempts < 1) fail("max attempts must be at least 1");
}

}  // namespace

GeneratedHexLevel GenerateHexLevel(const HexGeneratorOptions& options) {
  const int least = options.allowHome ? 0 : 1;
  CheckOptions(options, least);
  const int par = options.par >= 0 ? options.par : 3 * options.tiles;
  const int trucks = options.trucks >= 0 ? options.trucks : std::max(1, options.tiles / 5);
  const int minKinds = options.minKinds >= 0 ? options.minKinds : options.tiles >= 7 ? 4 : 1;

  Random random(options.seed);
  std::string lastReason = "none tried";
  for (int attempt = 1; attempt <= options.maxAttempts; ++attempt) {
    Draft draft(options, random);
    draft.GrowShape();
    if (!draft.LayRoads()) {
      lastReason = "the roads could not reach every tile";
      continue;
    }
    draft.ScatterKerbs();
    if (!draft.BreakSymmetry()) {
      lastReason = "kerbs did not make every tile asymmetric";
      continue;
    }
    if (draft.Kinds() < minKinds) {
      lastReason = "fewer than " + std::to_string(minKinds) + " road kinds";
      continue;
    }
    // Home must be the only joined rotation: where another one joins, a kerb on one of the tiles
    // it turns takes it away.
    bool unique = false;
    for (int repair = 0; repair <= 2 * options.tiles; ++repair) {
      if (!draft.BreakSymmetry()) break;
      const OtherJoinedState other =
          FindOtherJoinedState(draft.Board(), JoinRule::RoadsAndKerbs, kSearchNodes);
      if (other.verdict == OtherJoinedState::Verdict::Unique) {
        unique = true;
        break;
      }
      if (other.verdict == OtherJoinedState::Verdict::Undecided) break;
      std::vector<size_t> turned;
      for (size_t i = 0; i < other.turns.size(); ++i)
        if (other.turns[i] != 0) turned.push_back(i);
      draft.KerbSomeRoadOf(turned[random.Below(static_cast<uint32_t>(turned.size()))]);
    }
    if (!unique) {
      lastReason = "the board joins at a rotation other than home";
      continue;
    }
    if (options.roadsAlone &&
        FindOtherJoinedState(draft.Board(), JoinRule::RoadsAlone, kSearchNodes).verdict !=
            OtherJoinedState::Verdict::Unique) {
      lastReason = "the roads alone join at a rotation other than home";
      continue;
    }
    if (!draft.PlaceTrucks(trucks)) {
      lastReason = "no room for " + std::to_string(trucks) + " trucks looking at free tiles";
      continue;
    }

    GeneratedHexLevel level;
    level.board = draft.Board();
    if (!HomeFaults(level.board).empty() || !SymmetricTiles(level.board).empty())
      throw std::logic_error("the generator built an unfair board for seed " +
                             std::to_string(options.seed));
    level.board.SetTurns(Shuffle(level.board, par, least, random));
    level.json = WriteHexLevel(level.board);
    if (!SameBoard(ParseHexLevel(level.json, "generated level"), level.board))
      throw std::logic_error("the level written for seed " + std::to_string(options.seed) +
                             " reads back as a different board");
    level.attempts = attempt;
    return level;
  }
  throw std::runtime_error("no fair board of " + std::to_string(options.tiles) +
                           " tiles found for seed " + std::to_string(options.seed) + " in " +
                           std::to_string(options.maxAttempts) +
                           " attempts (the last failed because " + lastReason + ")");
}

}  // namespace hextools
