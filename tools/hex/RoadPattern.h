// What a tile shows at each of its six sides: a road or grass, and a kerb (a pale pavement strip)
// along either bank of the road. Everything that must join a neighbour is here; decorations that
// join nothing (a tree, a heading mark) are not part of a pattern, because they cannot tell a
// player which way a tile belongs.
//
// A pattern is written as six characters, one per side from side 0 clockwise, in the tile's own
// frame: 'o' grass, 'r' road, 'L' road with a kerb on its left bank, 'R' on its right bank, 'B' on
// both. Left and right are as seen from the tile's centre looking out through the side, so a kerb
// that runs straight through a tile on the -x bank is "LooRoo": the left bank of side 0 and the
// right bank of side 3.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "hex/HexGrid.h"

namespace hextools {

namespace side_look {
constexpr uint8_t kRoad = 1;
constexpr uint8_t kKerbLeft = 2;
constexpr uint8_t kKerbRight = 4;
}  // namespace side_look

class RoadPattern {
 public:
  RoadPattern() = default;
  // Parses the six-character code; nothing on a malformed code or a kerb beside grass.
  static std::optional<RoadPattern> FromCode(const std::string& code);

  uint8_t Look(int side) const { return sides_[static_cast<size_t>(side)]; }
  bool Road(int side) const { return Look(side) & side_look::kRoad; }
  bool KerbLeft(int side) const { return Look(side) & side_look::kKerbLeft; }
  bool KerbRight(int side) const { return Look(side) & side_look::kKerbRight; }
  void SetRoad(int side, bool road);
  void AddKerb(int side, bool left);  // on a road side only
  bool HasKerb() const;
  int RoadCount() const;
  uint8_t RoadMask() const;  // bit s: side s has a road

  // The pattern turned clockwise by `steps` sides: its side s shows what side s - steps showed.
  RoadPattern Turned(int steps) const;
  // The fewest sides (1..5) by which a turn maps the pattern onto itself; 6 when only a full
  // turn does. Anything below 6 means the tile looks the same at more than one rotation.
  int SymmetryTurn() const;
  bool IsSymmetric() const { return SymmetryTurn() < kSides; }

  std::string Code() const;
  // The road layout's kind: "dead-end", "sharp-curve", "curve", "straight", "fan", "fork-left",
  // "fork-right", "three-way", "four-fan", "four-fork", "cross", "five-way", "six-way" or
  // "grass"; kerbs are not part of the kind.
  std::string Kind() const;
  // The kind with "+kerb" when the tile shows a kerb.
  std::string KindWithFeatures() const;

  // The smallest code among the six turns, and how far it must be turned to give this pattern:
  // one kit template per canonical code, drawn turned by `turn` sides.
  struct Canonical {
    std::string code;
    int turn = 0;
  };
  Canonical CanonicalForm() const;

  friend bool operator==(const RoadPattern&, const RoadPattern&) = default;

 private:
  std::array<uint8_t, kSides> sides_{};
};

// Whether side look `mine` meets `theirs` across a shared edge: road meets road and grass meets
// grass, and a kerb on one bank meets a kerb on the same bank of the road, which the neighbour
// sees on its other hand.
constexpr bool Meets(uint8_t mine, uint8_t theirs) {
  const bool left = mine & side_look::kKerbLeft, right = mine & side_look::kKerbRight;
  const uint8_t mirrored = (mine & side_look::kRoad) | (left ? side_look::kKerbRight : 0) |
                           (right ? side_look::kKerbLeft : 0);
  return mirrored == theirs;
}

}  // namespace hextools
