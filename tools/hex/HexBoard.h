// A compact model of a hex-tile board for the level tools: no engine, no physics world.
//
// Each tile has a road pattern in its own frame, a current and a home rotation in whole sides
// (a tap turns the tile by one side clockwise: yaw + 60 degrees), and may carry a truck that
// faces out through one of the tile's own sides and turns with it. The game's board is solved
// when every tile is at its home rotation; in the game's files home is the board's own rotation,
// so it is 0 for every tile read from a level.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hex/HexGrid.h"
#include "hex/RoadPattern.h"

namespace hextools {

// Centre to side of the game's tile collider, a hexagon of radius 0.6.
constexpr double kTileApothem = 0.6 * kHalfSqrt3;

struct Truck {
  std::string id;  // object id in the level file
  int facing = 0;  // the tile's own side the truck looks out through
};

struct BoardTile {
  std::string id;    // object id in the level file ("tile-3")
  std::string name;  // object name, how the running game tells tiles apart ("Tile 3")
  Axial at;
  RoadPattern pattern;  // in the tile's own frame
  int turn = 0;         // current rotation, in sides clockwise from the board's frame
  int home = 0;
  std::optional<Truck> truck;
  // The probe: how far the ray reaches, and whether it sees tiles on a layer.
  double probeRange = 10.0;
  uint32_t probeMask = ~0u;
  int layer = 0;
  // How far the tile's collider reaches out from its centre towards each of its own sides.
  std::array<double, kSides> reach = {kTileApothem, kTileApothem, kTileApothem,
                                      kTileApothem, kTileApothem, kTileApothem};
};

using Turns = std::vector<int>;  // a rotation per tile, in board order

class HexBoard {
 public:
  HexBoard() = default;
  // Throws std::invalid_argument when two tiles share a cell.
  explicit HexBoard(std::vector<BoardTile> tiles, double spacing = kTileSpacing);

  const std::string& name() const { return name_; }  // the level root's name
  void SetName(std::string name) { name_ = std::move(name); }
  const std::vector<BoardTile>& tiles() const { return tiles_; }
  size_t size() const { return tiles_.size(); }
  double spacing() const { return spacing_; }
  // The tile beyond `side` of tile `index` (in the board's frame), or -1 at the board's edge.
  int NeighbourOf(size_t index, int side) const { return neighbours_[index][side]; }
  int IndexAt(Axial at) const;

  Turns CurrentTurns() const;
  Turns HomeTurns() const;
  void SetTurns(const Turns& turns);
  bool IsHome(const Turns& turns) const { return turns == HomeTurns(); }

  // What tile `index` shows at board side `side` when it is turned by `turn`.
  uint8_t LookAt(size_t index, int side, int turn) const {
    return tiles_[index].pattern.Look(Wrap(side - turn));
  }

  // The tile a truck's probe hits: the first tile straight ahead of the truck, in the board's
  // frame, whose collider face lies within the probe's range and whose layer the probe sees;
  // -1 when the tile carries no truck or the probe hits nothing.
  int ProbeTarget(size_t index, const Turns& turns) const;
  // Whether the truck on tile `index` pulses after a settle: its probe hits a tile that carries no
  // truck and is turned the same way as the truck's tile or half a turn from it.
  bool Pulses(size_t index, const Turns& turns) const;

 private:
  std::string name_;
  std::vector<BoardTile> tiles_;
  std::map<Axial, int> index_;
  Axial lowest_, highest_;  // the corners of the box around every cell
  std::vector<std::array<int, kSides>> neighbours_;
  double spacing_ = kTileSpacing;
};

// One tap on tile `index`: a clockwise turn by one side. Nothing else on the board changes; a
// truck turns with its tile.
void Tap(Turns& turns, size_t index);

}  // namespace hextools
