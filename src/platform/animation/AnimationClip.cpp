/*
 * Samples a curve at a given time and checks a clip when it is loaded. Evaluate uses a binary
 * search, so it depends on the key order that Validate enforces.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The clamps above leave a time strictly between the first and last keys, so there is a key on
  // either side. Where two keys share that time, the later one becomes a.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  float u = span > 0.f ? (time - a.time) / span : 1.f;
  switch (interpolation) {
    case CurveInterpolation::Linear:
      break;
    case CurveInterpolation::Smooth:
      // Flat at both ends: u = 0.25 becomes 0.0625 * 2.5, about 0.156.
      u = u * u * (3.f - 2.f * u);
      break;
    case CurveInterpolation::Constant:
      u = 0.f;
      break;
  }
  return a.value + (b.value - a.value) * u;
}

void AnimationClip::Validate() {
  if (length < 0.f) throw std::invalid_argument("an animation clip's length must not be negative");
  float last = 0.f;
  for (size_t i = 0; i < curves.size(); ++i) {
    const AnimationCurve& c = curves[i];
    const std::string where = "curve " + std::to_string(i) + " ('" + c.property + "')";
    if (c.property.empty())
      throw std::invalid_argument("curve " + std::to_string(i) + " has no property");
    if (c.keys.empty()) throw std::invalid_argument(where + " has no keys");
    for (size_t k = 1; k < c.keys.size(); ++k)
      if (c.keys[k].time < c.keys[k - 1].time)
        throw std::invalid_argument(where + ": key " + std::to_string(k) +
                                    " comes before the one ahead of it");
    last = std::max(last, c.keys.back().time);
  }
  // Curves ending at 0.25 and 0.5 give 0.5; a clip without curves stays at 0.
  if (length == 0.f) length = last;
}

ENGINE_DATA_ASSET(AnimationClip);

}  // namespace engine
