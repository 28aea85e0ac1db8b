#include "hex/HexBoard.h"

#include <algorithm>

namespace hextools {

HexBoard::HexBoard(std::vector<BoardTile> tiles, double spacing)
    : tiles_(std::move(tiles)), spacing_(spacing) {
  for (size_t i = 0; i < tiles_.size(); ++i) {
    const Axial at = tiles_[i].at;
    const auto [it, fresh] = index_.emplace(at, static_cast<int>(i));
    if (!fresh)
      throw std::invalid_argument(tiles_[static_cast<size_t>(it->second)].id + " and " +
                                  tiles_[i].id + " share a cell");
    if (i == 0) lowest_ = highest_ = at;
    lowest_ = {std::min(lowest_.q, at.q), std::min(lowest_.r, at.r)};
    highest_ = {std::max(highest_.q, at.q), std::max(highest_.r, at.r)};
  }
  neighbours_.resize(tiles_.size());
  for (size_t i = 0; i < tiles_.size(); ++i)
    for (int s = 0; s < kSides; ++s) neighbours_[i][s] = IndexAt(Neighbour(tiles_[i].at, s));
}

int HexBoard::IndexAt(Axial at) const {
  const auto it = index_.find(at);
  return it == index_.end() ? -1 : it->second;
}

Turns HexBoard::CurrentTurns() const {
  Turns turns;
  for (const BoardTile& tile : tiles_) turns.push_back(tile.turn);
  return turns;
}

Turns HexBoard::HomeTurns() const {
  Turns turns;
  for (const BoardTile& tile : tiles_) turns.push_back(tile.home);
  return turns;
}

void HexBoard::SetTurns(const Turns& turns) {
  for (size_t i = 0; i < tiles_.size() && i < turns.size(); ++i) tiles_[i].turn = Wrap(turns[i]);
}

int HexBoard::ProbeTarget(size_t index, const Turns& turns) const {
  const BoardTile& tile = tiles_[index];
  if (!tile.truck) return -1;
  const int ahead = Wrap(tile.truck->facing + turns[index]);
  const double longestReach = *std::max_element(tile.reach.begin(), tile.reach.end());
  // Along a side's direction the ray runs through the centres of the cells in line; the cells
  // beside the line stay more than a third of a tile clear of it, so only those can be hit.
  // Each step moves further along q or r, so once past the box around the cells the ray has
  // left the board for good, however long its range.
  Axial cell = tile.at;
  for (int k = 1; k * spacing_ - longestReach <= tile.probeRange; ++k) {
    cell = Neighbour(cell, ahead);
    if (cell.q < lowest_.q || cell.q > highest_.q || cell.r < lowest_.r || cell.r > highest_.r)
      return -1;
    const int hit = IndexAt(cell);
    if (hit < 0) continue;
    const BoardTile& target = tiles_[static_cast<size_t>(hit)];
    if (!(tile.probeMask >> target.layer & 1u)) continue;
    const double face =
        k * spacing_ -
        target.reach[static_cast<size_t>(Wrap(Opposite(ahead) - turns[static_cast<size_t>(hit)]))];
    return face <= tile.probeRange ? hit : -1;
  }
  return -1;
}

bool HexBoard::Pulses(size_t index, const Turns& turns) const {
  const int target = ProbeTarget(index, turns);
  if (target < 0 || tiles_[static_cast<size_t>(target)].truck) return false;
  // Forward axes within 10 degrees of each other or of each other's reverse: with whole sides,
  // the same rotation or three sides apart.
  return Wrap(turns[static_cast<size_t>(target)] - turns[index]) % 3 == 0;
}

void Tap(Turns& turns, size_t index) {
  turns[index] = Wrap(turns[index] + 1);
}

}  // namespace hextools
