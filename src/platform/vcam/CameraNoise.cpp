#include "platform/vcam/CameraNoise.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/vcam/VirtualCamera.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Three sines of unrelated frequencies per axis never line up into a visible loop; their
// weights add up to 1, so an axis stays within its amplitude.
constexpr double kRates[3] = {1.0, 2.17, 3.71};
constexpr double kWeights[3] = {0.55, 0.3, 0.15};
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A phase in [0, 2π) from the seed, the axis and the partial, so each axis wobbles on its own.
double Phase(uint32_t seed, int axis, int partial) {
  uint32_t h = seed * 2654435761u + static_cast<uint32_t>(axis * 3 + partial) * 40503u + 0x9E37u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<double>(h % 100000u) / 100000.0 * kTwoPi;
}

}  // namespace

Vector3 CameraNoise::OffsetAt(double t) const {
  const double x = t * static_cast<double>(frequency * frequencyGain) * kTwoPi;
  Vector3 out;
  for (int axis = 0; axis < 3; ++axis) {
    double v = 0;
    for (int k = 0; k < 3; ++k) v += kWeights[k] * std::sin(x * kRates[k] + Phase(seed, axis, k));
    out[axis] = static_cast<float>(v) * amplitude[axis] * amplitudeGain;
  }
  return out;
}

void CameraNoise::EngineEnable() {
  if (auto* cam = GetComponent<VirtualCamera>()) cam->noise_ = this;
  Behaviour::EngineEnable();
}

void CameraNoise::EngineDisable() {
  if (auto* cam = GetComponent<VirtualCamera>())
    if (cam->noise_ == this) cam->noise_ = nullptr;
  Behaviour::EngineDisable();
}

ENGINE_REGISTER(CameraNoise);

}  // namespace engine
