// Generates fair hex boards: a compact, portrait-shaped patch of cells grown from a seed, a
// connected road network over all of them (a random tree of roads and a few loops, at most
// three roads a tile where it can), kerbs wherever a tile would otherwise look the same at two
// rotations, trucks on roads looking along them at a free tile, and a shuffled start.
//
// A board is kept only when its home joins everywhere, no tile is symmetric, home is the only
// rotation at which everything joins, and the level file written for it reads back as the same
// board. The same options give the same level on every platform: the generator draws only from
// its own SplitMix64 and uses no floating-point functions beyond the basic operations.
#pragma once

#include <cstdint>
#include <string>

#include "hex/HexBoard.h"

namespace hextools {

struct HexGeneratorOptions {
  uint64_t seed = 1;
  int tiles = 7;
  int par = -1;            // taps from the start to home; negative: three a tile
  bool allowHome = false;  // whether a tile may start at home
  int trucks = -1;         // negative: one for every five tiles, at least one
  int tallness = 160;      // the outline's height over its width, in percent
  int loopPercent = 15;    // chance that a free link between two tiles becomes a road
  int kerbPercent = 12;  // chance that a road carries a kerb, besides the kerbs that fairness needs
  int minKinds = -1;     // different road kinds; negative: four from seven tiles up, else one
  bool roadsAlone = false;  // home must be the only rotation where the roads alone join: gentle
  int maxAttempts = 400;
  std::string name;  // the level root's name; empty: "Hex seed <seed>"
};

struct GeneratedHexLevel {
  HexBoard board;    // at its start rotations
  std::string json;  // the level file
  int attempts = 0;
};

constexpr int kMinGeneratedTiles = 2;
constexpr int kMaxGeneratedTiles = 64;

// Throws std::invalid_argument for options out of range and std::runtime_error when no board meets
// them within maxAttempts.
GeneratedHexLevel GenerateHexLevel(const HexGeneratorOptions& options);

}  // namespace hextools
