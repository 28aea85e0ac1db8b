/*
 * Checks a loaded clip and fills in a missing length, so playback can divide time by it.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void AnimationClip::Validate() {
  if (length < 0.f) throw std::invalid_argument("an animation clip's length must not be negative");
  float last = 0.f;
  for (size_t i = 0; i < curves.size(); ++i) {
    const ClipCurve& c = curves[i];
    const std::string where = "curve " + std::to_string(i) + " ('" + c.property + "')";
    if (c.property.empty())
      throw std::invalid_argument("curve " + std::to_string(i) + " has no property");
    if (c.curve.keys().empty()) throw std::invalid_argument(where + " has no keys");
    // Key times increase, so the last key is the latest; curves ending at 0.25 and 0.4 give 0.4.
    last = std::max(last, c.curve.keys().back().time);
  }
  if (length == 0.f) length = last;
}

ENGINE_REGISTER(AnimationClip);

}  // namespace engine
