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
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Generator());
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
