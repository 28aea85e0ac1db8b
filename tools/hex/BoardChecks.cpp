/*
 * Tests whether a hex board's tiles join at given turns, describes what does not fit at home, and
 * searches for a second rotation of the tiles that joins. The search keeps the turns still open to
 * each tile as bits of a domain. JoinConstraints works out once which turns keep roads off the rim
 * and which turns of two neighbours meet; JoinSearch narrows the domains with those tables, fixes
 * one open tile at a time and narrows again. The brute force steps through the turns with IsJoined
 * instead.
 */
#include "hex/BoardChecks.h"

#include <bit>
#include <stdexcept>

namespace hextools {
namespace {

using Domain = uint8_t;  // bit t: the tile may be turned by t
constexpr Domain kAnyTurn = 0x3F;

std::string Words(uint8_t look) {
  if (!(look & side_look::kRoad)) return "grass";
  const bool left = look & side_look::kKerbLeft, right = look & side_look::kKerbRight;
  if (left && right) return "road kerbed on both banks";
  if (left) return "road kerbed on its left";
  if (right) return "road kerbed on its right";
  return "road";
}

// Both looks of an edge go through here before Meets, so under RoadsAlone a kerb on one side
// cannot fail the edge.
uint8_t Seen(uint8_t look, JoinRule rule) {
  return rule == JoinRule::RoadsAlone ? static_cast<uint8_t>(look & side_look::kRoad) : look;
}

// The search's view of a board: each tile's rotations that keep its roads off the rim, and for
// each shared edge, which rotations of the neighbour meet each rotation of the tile.
class JoinConstraints {
 public:
  struct Arc {
    size_t other;
    std::array<Domain, kSides> supports;  // by this tile's turn: the other's turns that meet it
  };

  // Each shared edge is stored twice, once from either tile, because Propagate narrows only the
  // tile at the far end of an arc.
  JoinConstraints(const HexBoard& board, JoinRule rule) : arcs_(board.size()) {
    for (size_t i = 0; i < board.size(); ++i) {
      Domain allowed = 0;
      for (int t = 0; t < kSides; ++t) {
        bool offRim = true;
        for (int b = 0; b < kSides && offRim; ++b)
          offRim = board.NeighbourOf(i, b) >= 0 || !(board.LookAt(i, b, t) & side_look::kRoad);
        // With one road on side 0 and only board side 0 on the rim, turn 0 is dropped and turns 1
        // to 5 stay, giving 0x3E.
        if (offRim) allowed |= static_cast<Domain>(1u << t);
      }
      start_.push_back(allowed);
      for (int b = 0; b < kSides; ++b) {
        const int j = board.NeighbourOf(i, b);
        if (j < 0) continue;
        Arc arc{static_cast<size_t>(j), {}};
        for (int t = 0; t < kSides; ++t)
          for (int u = 0; u < kSides; ++u)
            if (Meets(Seen(board.LookAt(i, b, t), rule),
                      Seen(board.LookAt(static_cast<size_t>(j), Opposite(b), u), rule)))
              arc.supports[static_cast<size_t>(t)] |= static_cast<Domain>(1u << u);
        arcs_[i].push_back(arc);
      }
    }
  }

  const std::vector<Domain>& start() const { return start_; }

  // Narrows every domain to the turns that some turn of each neighbour still meets; false when a
  // domain empties.
  bool Propagate(std::vector<Domain>& domains) const {
    // Every tile starts in the queue, so the caller need not say which domain changed. Domains
    // only lose bits, so the loop ends, and the order of the queue does not alter the verdict.
    std::vector<size_t> queue;
    std::vector<bool> queued(domains.size(), true);
    for (size_t i = 0; i < domains.size(); ++i) queue.push_back(i);
    while (!queue.empty()) {
      const size_t i = queue.back();
      queue.pop_back();
      queued[i] = false;
      for (const Arc& arc : arcs_[i]) {
        // Narrow the neighbour to what this tile's remaining turns can meet.
        Domain reachable = 0;
        for (int t = 0; t < kSides; ++t)
          if (domains[i] >> t & 1) reachable |= arc.supports[static_cast<size_t>(t)];
        // Example: turns 1 and 2 are left here, supported by the neighbour's turns 0 and 3, so
        // reachable is 001001 and a neighbour at 001111 keeps 001001.
        const Domain narrowed = domains[arc.other] & reachable;
        if (narrowed == domains[arc.other]) continue;
        if (narrowed == 0) return false;
        domains[arc.other] = narrowed;
        if (!queued[arc.other]) {
          queued[arc.other] = true;
          queue.push_back(arc.other);
        }
      }
    }
    return true;
  }

 private:
  std::vector<Domain> start_;
  std::vector<std::vector<Arc>> arcs_;
};

class JoinSearch {
 public:
  JoinSearch(const HexBoard& board, JoinRule rule, long maxNodes)
      : constraints_(board, rule), home_(board.HomeTurns()), maxNodes_(maxNodes) {}

  OtherJoinedState Run() {
    std::vector<Domain> domains = constraints_.start();
    // Propagate reports only a domain it empties itself. A lone tile the rim leaves without a turn
    // has no neighbour to reveal it, so empty domains are caught first. Unique here says that no
    // other state joins, not that home does.
    for (Domain d : domains)
      if (d == 0) return Finish(OtherJoinedState::Verdict::Unique);
    if (!constraints_.Propagate(domains)) return Finish(OtherJoinedState::Verdict::Unique);
    if (Search(domains)) return Finish(OtherJoinedState::Verdict::Found);
    return Finish(outOfNodes_ ? OtherJoinedState::Verdict::Undecided
                              : OtherJoinedState::Verdict::Unique);
  }

 private:
  OtherJoinedState Finish(OtherJoinedState::Verdict verdict) {
    result_.verdict = verdict;
    result_.nodes = nodes_;
    return result_;
  }

  // True once a joined state other than home is found (kept in result_).
  bool Search(std::vector<Domain>& domains) {
    if (++nodes_ > maxNodes_) {
      outOfNodes_ = true;
      return false;
    }
    // The tile with the fewest turns left that is still open; all fixed means a joined state.
    size_t pick = domains.size();
    int fewest = kSides + 1;
    for (size_t i = 0; i < domains.size(); ++i) {
      const int left = std::popcount(domains[i]);
      if (left > 1 && left < fewest) {
        fewest = left;
        pick = i;
      }
    }
    // With one turn left in each domain, the last propagation has already shown that every pair of
    // neighbours meets, so the state needs no further check. Domain 001000 reads as turn 3. Home
    // is compared number by number, so its turns must lie in 0 to 5.
    if (pick == domains.size()) {
      Turns turns;
      for (Domain d : domains) turns.push_back(std::countr_zero(d));
      if (turns == home_) return false;
      result_.turns = std::move(turns);
      return true;
    }
    for (int t = 0; t < kSides && !outOfNodes_; ++t) {
      if (!(domains[pick] >> t & 1)) continue;
      // Narrowing works on a copy, so a failed branch leaves the tile's other turns to be tried
      // from the same domains.
      std::vector<Domain> branch = domains;
      branch[pick] = static_cast<Domain>(1u << t);
      if (constraints_.Propagate(branch) && Search(branch)) return true;
    }
    return false;
  }

  JoinConstraints constraints_;
  Turns home_;
  long maxNodes_;
  long nodes_ = 0;
  bool outOfNodes_ = false;
  OtherJoinedState result_;
};

}  // namespace

bool IsJoined(const HexBoard& board, const Turns& turns, JoinRule rule) {
  for (size_t i = 0; i < board.size(); ++i) {
    for (int b = 0; b < kSides; ++b) {
      const uint8_t mine = Seen(board.LookAt(i, b, turns[i]), rule);
      const int j = board.NeighbourOf(i, b);
      if (j < 0) {
        if (mine & side_look::kRoad) return false;
      } else if (!Meets(mine, Seen(board.LookAt(static_cast<size_t>(j), Opposite(b),
                                                turns[static_cast<size_t>(j)]),
                                   rule))) {
        return false;
      }
    }
  }
  return true;
}

std::vector<std::string> HomeFaults(const HexBoard& board) {
  std::vector<std::string> faults;
  const std::vector<BoardTile>& tiles = board.tiles();
  for (size_t i = 0; i < board.size(); ++i) {
    const BoardTile& tile = tiles[i];
    for (int b = 0; b < kSides; ++b) {
      const uint8_t mine = board.LookAt(i, b, tile.home);
      const int j = board.NeighbourOf(i, b);
      if (j < 0) {
        if (mine & side_look::kRoad)
          faults.push_back(tile.id + " side " + std::to_string(b) +
                           " shows a road at the board's edge");
        continue;
      }
      const BoardTile& other = tiles[static_cast<size_t>(j)];
      const uint8_t theirs = board.LookAt(static_cast<size_t>(j), Opposite(b), other.home);
      // Both tiles see a shared edge, so only the lower index reports it; a rim fault has no
      // second tile and is reported where it is found.
      if (static_cast<size_t>(j) > i && !Meets(mine, theirs))
        faults.push_back(tile.id + " side " + std::to_string(b) + " shows " + Words(mine) + ", " +
                         other.id + " side " + std::to_string(Opposite(b)) + " shows " +
                         Words(theirs));
    }
    if (tile.truck && !tile.pattern.Road(tile.truck->facing))
      faults.push_back(tile.truck->id + " on " + tile.id + " faces side " +
                       std::to_string(tile.truck->facing) + " of its tile, which has no road");
  }
  return faults;
}

// A tile that looks the same at another turn gives any joined board a second joined state, so one
// such tile rules out a unique home.
std::vector<size_t> SymmetricTiles(const HexBoard& board) {
  std::vector<size_t> symmetric;
  for (size_t i = 0; i < board.size(); ++i)
    if (board.tiles()[i].pattern.IsSymmetric()) symmetric.push_back(i);
  return symmetric;
}

OtherJoinedState FindOtherJoinedState(const HexBoard& board, JoinRule rule, long maxNodes) {
  return JoinSearch(board, rule, maxNodes).Run();
}

std::vector<Turns> AllJoinedStatesByBruteForce(const HexBoard& board) {
  if (board.size() > 8) throw std::invalid_argument("brute force is for boards of up to 8 tiles");
  std::vector<Turns> joined;
  Turns turns(board.size(), 0);
  while (true) {
    if (IsJoined(board, turns)) joined.push_back(turns);
    // Counts up like an odometer in base six with the first tile fastest: 5, 5, 2 becomes 0, 0, 3.
    // After all fives every digit wraps and i reaches the end. An empty board yields one empty
    // state.
    size_t i = 0;
    while (i < turns.size() && ++turns[i] == kSides) turns[i++] = 0;
    if (i == turns.size()) break;
  }
  return joined;
}

}  // namespace hextools
