// AnimationClip: a data asset of curves over time, each driving one animated property of the
// animator's object or of a child found by path.
//
//   { "type": "AnimationClip", "loop": false,
//     "curves": [ { "property": "localScale.x", "curve": { "keys": [
//                     { "time": 0, "value": 0.8, "outTangent": 0.8 },
//                     { "time": 0.25, "value": 1, "inTangent": 0.8 } ] } },
//                 { "path": "Panel", "component": "CanvasGroup", "property": "alpha",
//                   "curve": { "keys": [ { "time": 0, "value": 0 }, { "time": 0.25, "value": 1 } ]
//                   } } ] }
#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/data/TypeRegistry.h"

#include <string>
#include <vector>

namespace engine {

// One animated property and the curve that drives it.
struct ClipCurve {
  std::string path;       // child of the animator's object ("Panel/Title"); empty: the object
  std::string component;  // empty: the transform
  std::string property;   // a registered animated property of that component
  AnimationCurve curve;
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ClipCurve, path));
    f(ENGINE_FIELD(ClipCurve, component));
    f(ENGINE_FIELD(ClipCurve, property));
    f(ENGINE_FIELD(ClipCurve, curve));
  }
};

class AnimationClip : public DataAsset {
 public:
  float length = 0.f;  // seconds; 0: the time of the last key
  bool loop = false;
  std::vector<ClipCurve> curves;
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(AnimationClip, length));
    f(ENGINE_FIELD(AnimationClip, loop));
    f(ENGINE_FIELD(AnimationClip, curves));
  }

  // Throws std::invalid_argument for a curve without keys or property, or a negative length.
  // Fills in the length when it is 0.
  void Validate();
  void OnLoaded() override { Validate(); }
};

}  // namespace engine
