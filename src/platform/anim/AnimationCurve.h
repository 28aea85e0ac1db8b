// AnimationCurve: a designer curve of keyframes (time, value, in and out tangents), evaluated as
// cubic Hermite segments and held flat before the first key and after the last. A component or
// data-asset field of this type reads from level data as
//   { "keys": [ { "time": 0, "value": 0, "inTangent": 0, "outTangent": 1 }, { "time": 1, "value": 1
//   } ] }
// with key times strictly increasing; tangents default to 0.
#pragma once

#include "platform/data/FieldMacros.h"

#include <string>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;   // slope arriving at the key
  float outTangent = 0.f;  // slope leaving the key

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(Keyframe, time));
    f(ENGINE_FIELD(Keyframe, value));
    f(ENGINE_FIELD(Keyframe, inTangent));
    f(ENGINE_FIELD(Keyframe, outTangent));
  }
};

class AnimationCurve {
 public:
  AnimationCurve() = default;  // no keys: evaluates to 0 everywhere
  // Throws std::invalid_argument unless the keys are finite with strictly increasing times.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // An S-shaped curve from (t0, v0) to (t1, v1) that leaves and arrives flat.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // The value at `time`: the first key's value before it, the last key's after it.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

  // Empty when the keys are sound; otherwise what is wrong with them (checked on loading).
  std::string Validate() const;

  template <class F>
  static void Describe(F& f) {
    f("keys", &AnimationCurve::keys_);
  }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
