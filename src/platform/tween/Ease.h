// Easing curves: the standard set (linear; sine, quad, cubic, quart, quint, expo, circ, elastic,
// back, bounce, each in, out and in-out) and the project-wide default easing.
#pragma once

#include <cstdint>

namespace engine {

struct EnumTable;

// clang-format off
enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

// Names for level data ("OutQuad", ...), so components can hold an Ease field.
const EnumTable& EnumTableFor(Ease*);

inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kElasticAmplitude = 1.f;
inline constexpr float kElasticPeriod = 0.3f;  // in-out uses 1.5 times this unless one is given

// An easing with its parameters: overshoot for back; amplitude and period for elastic (a period
// of 0 picks the standard one). Other easings ignore both.
struct EaseCurve {
  Ease ease = Ease::OutQuad;
  float overshootOrAmplitude = kBackOvershoot;
  float period = 0.f;
};

// The curve of `ease` with its standard parameters.
EaseCurve StandardCurve(Ease ease);

// Eased progress for `t` in [0, 1]: exactly 0 at 0 and 1 at 1 (t is clamped to that range).
float Evaluate(const EaseCurve& curve, float t);
inline float Evaluate(Ease ease, float t) {
  return Evaluate(StandardCurve(ease), t);
}

namespace tween {
// The easing every tween gets when none is named (out-quad unless the project changes it).
Ease DefaultEase();
void SetDefaultEase(Ease ease);
}  // namespace tween

}  // namespace engine
