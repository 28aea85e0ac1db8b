#include "platform/random/Random.h"

#include <algorithm>

namespace engine {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

void Random::InitState(uint64_t seed) {
  Generator().seed(seed);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Our own unbiased mapping instead of a standard distribution, whose algorithm differs between
  // standard libraries: a seed then draws the same integers on every build.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // a whole number of spans fits below
  uint64_t draw = Generator()();
  while (draw >= limit) draw = Generator()();
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Uniform on the closed interval: draw on [0, 1] by integer steps, then scale.
  const uint64_t bits = Generator()() >> 40;  // 24 random bits
  const float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
  // Rounding in the scale can land one step past the top.
  return std::min(max, min + (max - min) * unit);
}

float Random::value() {
  return Range(0.f, 1.f);
}

}  // namespace engine
