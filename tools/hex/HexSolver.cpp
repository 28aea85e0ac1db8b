/*
 * Works out the taps that bring a board home in two independent ways. TapsHome subtracts rotations
 * tile by tile, while FewestTapsByBreadthFirst applies Tap to whole board states until it meets
 * the home state. Describe puts a plan into words, matching tiles and taps by index.
 */
#include "hex/HexSolver.h"

#include <cstdint>

namespace hextools {

TapPlan TapsHome(const HexBoard& board, const Turns& from) {
  TapPlan plan;
  for (size_t i = 0; i < board.size(); ++i) {
    // Wrap brings a negative difference back into range: from 4 to home 1 is -3, which becomes 3
    // taps (5, 0, 1).
    plan.taps.push_back(Wrap(board.tiles()[i].home - from[i]));
    plan.total += plan.taps.back();
  }
  return plan;
}

int FewestTapsByBreadthFirst(const HexBoard& board, const Turns& from, size_t maxStates) {
  // A state is the rotations written as a number in base 6, tile 0 in the lowest digit.
  size_t states = 1;
  for (size_t i = 0; i < board.size(); ++i) {
    // Dividing the limit keeps the product from overflowing. With the default limit seven tiles
    // pass (279936 states) and eight do not.
    if (states > maxStates / kSides) return -1;
    states *= kSides;
  }
  auto encode = [](const Turns& turns) {
    uint64_t code = 0;
    // Starts at the last tile so that tile 0 ends up lowest: turns {2, 1} give 1 * 6 + 2 = 8.
    for (size_t i = turns.size(); i-- > 0;) code = code * kSides + static_cast<uint64_t>(turns[i]);
    return code;
  };
  auto decode = [&](uint64_t code) {
    Turns turns(board.size());
    for (int& t : turns) {
      t = static_cast<int>(code % kSides);
      code /= kSides;
    }
    return turns;
  };
  const uint64_t goal = encode(board.HomeTurns());
  std::vector<int> distance(states, -1);
  std::vector<uint64_t> layer{encode(from)}, next;
  distance[layer[0]] = 0;
  for (int taps = 0; !layer.empty(); ++taps) {
    for (uint64_t state : layer)
      if (state == goal) return taps;
    next.clear();
    for (uint64_t state : layer) {
      const Turns turns = decode(state);
      for (size_t i = 0; i < board.size(); ++i) {
        Turns after = turns;
        Tap(after, i);
        const uint64_t code = encode(after);
        // A state seen before was reached in no more taps, so it is not queued again.
        if (distance[code] >= 0) continue;
        distance[code] = taps + 1;
        next.push_back(code);
      }
    }
    layer.swap(next);
  }
  return -1;
}

std::string Describe(const HexBoard& board, const TapPlan& plan) {
  std::string out;
  for (size_t i = 0; i < board.size(); ++i) {
    if (plan.taps[i] == 0) continue;
    out += (out.empty() ? "" : ", ") + board.tiles()[i].id + " x" + std::to_string(plan.taps[i]);
  }
  return out.empty() ? "already home" : out;
}

}  // namespace hextools
