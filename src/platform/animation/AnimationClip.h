// AnimationClip: a data asset of float curves over time, each driving one animated property of the
// animator's object or of a child found by path.
//
//   { "type": "AnimationClip", "loop": false,
//     "curves": [ { "property": "localScale.x", "keys": [ { "time": 0, "value": 0.8 },
//                                                         { "time": 0.25, "value": 1 } ] },
//                 { "path": "Panel", "component": "CanvasGroup", "property": "alpha",
//                   "keys": [ { "time": 0, "value": 0 }, { "time": 0.25, "value": 1 } ] } ] }
#pragma once

#include "platform/data/TypeRegistry.h"

#include <string>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  template <class F>
  static void Describe(F& f) {
    f("time", &Keyframe::time)("value", &Keyframe::value);
  }
};

// Linear: straight lines between keys; Smooth: eases in and out of every key; Constant: holds
// each key's value until the next.
enum class CurveInterpolation { Linear, Smooth, Constant };
ENGINE_ENUM(CurveInterpolation, Linear, Smooth, Constant)

struct AnimationCurve {
  std::string path;       // child of the animator's object ("Panel/Title"); empty: the object
  std::string component;  // empty: the transform
  std::string property;   // a registered animated property of that component
  CurveInterpolation interpolation = CurveInterpolation::Linear;
  std::vector<Keyframe> keys;  // in time order
  template <class F>
  static void Describe(F& f) {
    f("path", &AnimationCurve::path)("component", &AnimationCurve::component)(
        "property", &AnimationCurve::property)("interpolation", &AnimationCurve::interpolation)(
        "keys", &AnimationCurve::keys);
  }
  // The value at `time`; before the first key the first value, after the last the last.
  float Evaluate(float time) const;
};

class AnimationClip : public DataAsset {
 public:
  float length = 0.f;  // seconds; 0: the time of the last key
  bool loop = false;
  std::vector<AnimationCurve> curves;
  template <class F>
  static void Describe(F& f) {
    f("length", &AnimationClip::length)("loop", &AnimationClip::loop)("curves",
                                                                      &AnimationClip::curves);
  }

  // Throws std::invalid_argument for a curve without keys or property, keys out of time order,
  // or a negative length. Fills in the length when it is 0.
  void Validate();
  void OnLoaded() override { Validate(); }
};

}  // namespace engine
