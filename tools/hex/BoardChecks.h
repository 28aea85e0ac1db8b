// The checks that make a hex board fair: at home every road joins, and home is the only rotation
// of the tiles at which everything joins, so a board that looks solved is solved.
//
// Joined: across every shared edge the two tiles' side looks meet (road meets road, grass meets
// grass, a kerb meets a kerb on the same bank), and no road faces the board's edge. Boards have
// no exits: a road ends in a dead end inside the board, never at its rim.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hex/HexBoard.h"

namespace hextools {

// What has to meet across an edge: the full look, or the roads alone (kerbs ignored). A board
// that is unique by its roads alone can be solved without looking at kerbs at all: a gentler
// board.
enum class JoinRule { RoadsAndKerbs, RoadsAlone };

// Whether every road joins with the tiles at `turns`.
bool IsJoined(const HexBoard& board, const Turns& turns, JoinRule rule = JoinRule::RoadsAndKerbs);

// What does not join at home, and trucks that do not stand on a road facing along it; one line
// each, naming the tiles ("tile-2 side 1 shows road, tile-5 side 4 shows grass"). Empty when the
// home board is sound.
std::vector<std::string> HomeFaults(const HexBoard& board);

// Tiles whose pattern maps onto itself under a turn of one to five sides.
std::vector<size_t> SymmetricTiles(const HexBoard& board);

struct OtherJoinedState {
  enum class Verdict { Unique, Found, Undecided };
  Verdict verdict = Verdict::Undecided;
  Turns turns;     // with Found: a rotation of the tiles, not home, at which everything joins
  long nodes = 0;  // search nodes visited
};

// Searches the rotations of all tiles for one at which everything joins other than home (a
// constraint search: edge by edge, each tile keeps the rotations that can still meet its
// neighbours). Gives up as Undecided after `maxNodes` search nodes.
OtherJoinedState FindOtherJoinedState(const HexBoard& board,
                                      JoinRule rule = JoinRule::RoadsAndKerbs,
                                      long maxNodes = 2'000'000);

// Every rotation of every tile, one by one: the joined states, for boards of up to eight tiles.
// The tests hold the constraint search against it.
std::vector<Turns> AllJoinedStatesByBruteForce(const HexBoard& board);

}  // namespace hextools
