// The stars of a won car level: three for par taps or fewer, two up to the middle of the way from
// par to the move budget, one beyond (bought moves included).
#pragma once

namespace cars_rules {

inline constexpr int kMaxStars = 3;

// `taps`: moves spent; `par`: the fewest taps that clear the board; `budget`: the level's moves.
constexpr int StarsFor(int taps, int par, int budget) {
  const int middle = budget > par ? par + (budget - par) / 2 : par;
  if (taps <= par) return kMaxStars;
  if (taps <= middle) return 2;
  return 1;
}

}  // namespace cars_rules
