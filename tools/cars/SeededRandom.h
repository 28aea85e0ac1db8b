// A small seeded generator (SplitMix64) whose draws are the same with every compiler and standard
// library, so a level seed names the same level everywhere.
#pragma once

#include <cstdint>

namespace cartools {

class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, bound), bound > 0: draws above the last whole multiple of bound are redrawn,
  // so no value is favoured.
  uint32_t Below(uint32_t bound) {
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t draw;
    do draw = Next();
    while (draw >= limit);
    return static_cast<uint32_t>(draw % bound);
  }

 private:
  uint64_t state_;
};

}  // namespace cartools
