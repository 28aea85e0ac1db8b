// The easing formulas, inline so the tween pass evaluates a curve without a call: one switch
// on the easing, compiled to a jump table that stays predicted while many tweens share a curve.
#pragma once

#include "platform/math/Math.h"
#include "platform/tween/Ease.h"

#include <cmath>

namespace engine::detail::curves {

inline float Power(float t, int n) {
  float r = 1.f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
inline float InPower(float t, int n) {
  return Power(t, n);
}
inline float OutPower(float t, int n) {
  return 1.f - Power(1.f - t, n);
}
inline float InOutPower(float t, int n) {
  return t < 0.5f ? Power(2.f, n - 1) * Power(t, n) : 1.f - Power(-2.f * t + 2.f, n) / 2.f;
}

inline float OutBounce(float t) {
  constexpr float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1.f / d1) return n1 * t * t;
  if (t < 2.f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

struct Elastic {
  float amplitude, period, shift;
  Elastic(const EaseCurve& c, float standardPeriod) {
    period = c.period > 0.f ? c.period : standardPeriod;
    amplitude = c.overshootOrAmplitude;
    if (amplitude < 1.f) {
      amplitude = 1.f;
      shift = period / 4.f;
    } else {
      shift = period / (2.f * math::kPi) * std::asin(1.f / amplitude);
    }
  }
  // The decaying wave at time u (u = 0 is the far end of the motion).
  float Wave(float u) const {
    return amplitude * std::exp2(-10.f * u) * std::sin((u - shift) * (2.f * math::kPi) / period);
  }
};

}  // namespace engine::detail::curves

namespace engine::detail {

// Eased progress for `t`, as Evaluate.
#if defined(__GNUC__) || defined(__clang__)
[[gnu::always_inline]]
#endif
inline float
EaseAt(const EaseCurve& c, float t) {
  if (!(t > 0.f)) return 0.f;  // also NaN
  if (t >= 1.f) return 1.f;
  using namespace curves;
  const float s = c.overshootOrAmplitude;
  switch (c.ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * math::kPi / 2.f);
    case Ease::OutSine:
      return std::sin(t * math::kPi / 2.f);
    case Ease::InOutSine:
      return -(std::cos(math::kPi * t) - 1.f) / 2.f;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      return std::exp2(10.f * t - 10.f);
    case Ease::OutExpo:
      return 1.f - std::exp2(-10.f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f
                      : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
    case Ease::InCirc:
      return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                      : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;
    case Ease::InElastic:
      return -Elastic(c, kElasticPeriod).Wave(1.f - t);
    case Ease::OutElastic:
      return Elastic(c, kElasticPeriod).Wave(t) + 1.f;
    case Ease::InOutElastic: {
      const Elastic e(c, kElasticPeriod * 1.5f);
      const float u = 2.f * t - 1.f;
      // Half an in-elastic, then half an out-elastic, meeting at 0.5.
      return u < 0.f ? -0.5f * e.Wave(-u) : 0.5f * e.Wave(u) + 1.f;
    }
    case Ease::InBack:
      return (s + 1.f) * t * t * t - s * t * t;
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + (s + 1.f) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      const float k = s * 1.525f;
      const float u = 2.f * t;
      return u < 1.f ? (u * u * ((k + 1.f) * u - k)) / 2.f
                     : ((u - 2.f) * (u - 2.f) * ((k + 1.f) * (u - 2.f) + k) + 2.f) / 2.f;
    }
    case Ease::InBounce:
      return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                      : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
  }
  return t;
}

}  // namespace engine::detail
