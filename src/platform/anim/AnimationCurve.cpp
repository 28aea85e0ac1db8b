/*
 * Builds, checks and evaluates keyframe curves. The factories go through the validating
 * constructor, and evaluation relies on its rule: strictly increasing times make the binary search
 * valid and keep each segment's width above zero.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

bool Finite(const Keyframe& k) {
  return std::isfinite(k.time) && std::isfinite(k.value) && std::isfinite(k.inTangent) &&
         std::isfinite(k.outTangent);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  const std::string reason = Validate();
  if (!reason.empty()) throw std::invalid_argument("animation curve: " + reason);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // From (0, 2) to (4, 10) the slope is 2. Equal times skip the division here, then the
  // constructor rejects them.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  return AnimationCurve({{t0, v0, 0.f, slope}, {t1, v1, slope, 0.f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

std::string AnimationCurve::Validate() const {
  for (size_t i = 0; i < keys_.size(); ++i) {
    // Tested before the times are compared, so that comparison never meets a NaN.
    if (!Finite(keys_[i])) return "key " + std::to_string(i) + " is not a finite number";
    if (i > 0 && !(keys_[i].time > keys_[i - 1].time))
      return "key times must increase: key " + std::to_string(i) + " at " +
             std::to_string(keys_[i].time) + " is not after key " + std::to_string(i - 1) + " at " +
             std::to_string(keys_[i - 1].time);
  }
  return {};
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  if (!(time > keys_.front().time)) return keys_.front().value;  // also NaN
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; the segment runs from the key before it.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  // Both neighbours exist, because `time` is now strictly between the first and last key.
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // At s = 0 only h00 is 1 and at s = 1 only h01 is, so the curve meets both keys.
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to s. Flat keys (0, 0) and (2, 4) at
  // time 1 give 0.5 * 4 = 2.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
