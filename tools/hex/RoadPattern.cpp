/*
 * Keeps a tile's look as three bits per side and derives the rest from them: the written code, the
 * road mask, the kind and the symmetry. Symmetry and the canonical form compare whole patterns
 * through Turned, whereas Kind takes the road bits alone and turns the mask itself. FromCode,
 * SetRoad and AddKerb hold to one rule, that a kerb bit is set only beside a road bit.
 */
#include "hex/RoadPattern.h"

namespace hextools {
namespace {

// The index is the sum of the look's bits (road 1, left kerb 2, right kerb 4), so 5 is 'R'. The
// '?' entries stand for kerbs without a road.
constexpr char kCodes[] = {'o', 'r', '?', 'L', '?', 'R', '?', 'B'};  // by side look

// The road mask turned so that its bits read as the smallest number: one value per kind.
uint8_t SmallestTurn(uint8_t mask) {
  uint8_t best = mask;
  for (int k = 1; k < kSides; ++k) {
    // Bits pushed out at the top come back at the bottom: a straight road on sides 1 and 4 is mask
    // 18, and two steps on it reads 9.
    const uint8_t turned = static_cast<uint8_t>(((mask << k) | (mask >> (kSides - k))) & 0x3F);
    if (turned < best) best = turned;
  }
  return best;
}

}  // namespace

std::optional<RoadPattern> RoadPattern::FromCode(const std::string& code) {
  if (code.size() != kSides) return std::nullopt;
  RoadPattern pattern;
  for (int s = 0; s < kSides; ++s) {
    uint8_t look = 0;
    switch (code[static_cast<size_t>(s)]) {
      case 'o':
        look = 0;
        break;
      case 'r':
        look = side_look::kRoad;
        break;
      case 'L':
        look = side_look::kRoad | side_look::kKerbLeft;
        break;
      case 'R':
        look = side_look::kRoad | side_look::kKerbRight;
        break;
      case 'B':
        look = side_look::kRoad | side_look::kKerbLeft | side_look::kKerbRight;
        break;
      default:
        return std::nullopt;
    }
    pattern.sides_[static_cast<size_t>(s)] = look;
  }
  return pattern;
}

void RoadPattern::SetRoad(int side, bool road) {
  // Replaces the whole look, so kerbs already on this side are lost; set the road before adding
  // its kerbs.
  sides_[static_cast<size_t>(side)] = road ? side_look::kRoad : 0;
}

void RoadPattern::AddKerb(int side, bool left) {
  if (!Road(side)) return;
  sides_[static_cast<size_t>(side)] |= left ? side_look::kKerbLeft : side_look::kKerbRight;
}

bool RoadPattern::HasKerb() const {
  for (uint8_t look : sides_)
    if (look & (side_look::kKerbLeft | side_look::kKerbRight)) return true;
  return false;
}

int RoadPattern::RoadCount() const {
  int count = 0;
  for (int s = 0; s < kSides; ++s) count += Road(s);
  return count;
}

uint8_t RoadPattern::RoadMask() const {
  uint8_t mask = 0;
  for (int s = 0; s < kSides; ++s)
    if (Road(s)) mask |= static_cast<uint8_t>(1u << s);
  return mask;
}

RoadPattern RoadPattern::Turned(int steps) const {
  RoadPattern turned;
  for (int s = 0; s < kSides; ++s)
    turned.sides_[static_cast<size_t>(Wrap(s + steps))] = sides_[static_cast<size_t>(s)];
  return turned;
}

int RoadPattern::SymmetryTurn() const {
  // Kerbs count here: "rooroo" repeats after 3 sides, but "LooRoo" turned by 3 is "RooLoo" and
  // needs all 6.
  for (int k = 1; k < kSides; ++k)
    if (Turned(k) == *this) return k;
  return kSides;
}

std::string RoadPattern::Code() const {
  std::string code;
  for (uint8_t look : sides_) code += kCodes[look & 7];
  return code;
}

std::string RoadPattern::Kind() const {
  // Six sides give fourteen layouts that no turn maps onto each other; thirteen have a case, which
  // leaves mask 63 for the default.
  switch (SmallestTurn(RoadMask())) {
    case 0:
      return "grass";
    case 1:
      return "dead-end";
    case 3:
      return "sharp-curve";
    case 5:
      return "curve";
    case 9:
      return "straight";
    case 7:
      return "fan";
    case 11:
      return "fork-right";  // {0, 1, 3}: from side 3, straight on to 0 or veer right to 1
    case 13:
      return "fork-left";  // its mirror image, {0, 3, 5} turned
    case 21:
      return "three-way";
    case 15:
      return "four-fan";
    case 23:
      return "four-fork";
    case 27:
      return "cross";
    case 31:
      return "five-way";
    default:
      return "six-way";
  }
}

std::string RoadPattern::KindWithFeatures() const {
  return HasKerb() ? Kind() + "+kerb" : Kind();
}

RoadPattern::Canonical RoadPattern::CanonicalForm() const {
  Canonical best{Code(), 0};
  for (int k = 1; k < kSides; ++k) {
    // This pattern is its own turn by -k of the candidate, so the candidate is drawn turned by k.
    const std::string code = Turned(-k).Code();
    // The strict comparison keeps the smallest turn when a symmetric pattern gives the same code
    // twice. "oroooo" ends as "ooooor" with turn 2.
    if (code < best.code) best = {code, k};
  }
  return best;
}

}  // namespace hextools
