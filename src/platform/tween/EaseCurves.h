// The easing formulas, inline so the tween pass evaluates a curve without a call: one switch
// on the easing, compiled to a jump table that stays predicted while many tweens share a curve,
// and a form for many values of one curve at once.
#pragma once

#include "platform/math/Math.h"
#include "platform/tween/Ease.h"

#include <cmath>
#include <cstddef>
#include <type_traits>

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

// The formula of one easing for `t` strictly inside (0, 1); the callers handle the ends.
template <Ease E>
#if defined(__GNUC__) || defined(__clang__)
[[gnu::always_inline]]
#endif
inline float
EaseInside(const EaseCurve& c, float t) {
  using namespace curves;
  const float s = c.overshootOrAmplitude;
  if constexpr (E == Ease::Linear)
    return t;
  else if constexpr (E == Ease::InSine)
    return 1.f - std::cos(t * math::kPi / 2.f);
  else if constexpr (E == Ease::OutSine)
    return std::sin(t * math::kPi / 2.f);
  else if constexpr (E == Ease::InOutSine)
    return -(std::cos(math::kPi * t) - 1.f) / 2.f;
  else if constexpr (E == Ease::InQuad)
    return InPower(t, 2);
  else if constexpr (E == Ease::OutQuad)
    return OutPower(t, 2);
  else if constexpr (E == Ease::InOutQuad)
    return InOutPower(t, 2);
  else if constexpr (E == Ease::InCubic)
    return InPower(t, 3);
  else if constexpr (E == Ease::OutCubic)
    return OutPower(t, 3);
  else if constexpr (E == Ease::InOutCubic)
    return InOutPower(t, 3);
  else if constexpr (E == Ease::InQuart)
    return InPower(t, 4);
  else if constexpr (E == Ease::OutQuart)
    return OutPower(t, 4);
  else if constexpr (E == Ease::InOutQuart)
    return InOutPower(t, 4);
  else if constexpr (E == Ease::InQuint)
    return InPower(t, 5);
  else if constexpr (E == Ease::OutQuint)
    return OutPower(t, 5);
  else if constexpr (E == Ease::InOutQuint)
    return InOutPower(t, 5);
  else if constexpr (E == Ease::InExpo)
    return std::exp2(10.f * t - 10.f);
  else if constexpr (E == Ease::OutExpo)
    return 1.f - std::exp2(-10.f * t);
  else if constexpr (E == Ease::InOutExpo)
    return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
  else if constexpr (E == Ease::InCirc)
    return 1.f - std::sqrt(1.f - t * t);
  else if constexpr (E == Ease::OutCirc)
    return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
  else if constexpr (E == Ease::InOutCirc)
    return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                    : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;
  else if constexpr (E == Ease::InElastic)
    return -Elastic(c, kElasticPeriod).Wave(1.f - t);
  else if constexpr (E == Ease::OutElastic)
    return Elastic(c, kElasticPeriod).Wave(t) + 1.f;
  else if constexpr (E == Ease::InOutElastic) {
    const Elastic e(c, kElasticPeriod * 1.5f);
    const float u = 2.f * t - 1.f;
    // Half an in-elastic, then half an out-elastic, meeting at 0.5.
    return u < 0.f ? -0.5f * e.Wave(-u) : 0.5f * e.Wave(u) + 1.f;
  } else if constexpr (E == Ease::InBack)
    return (s + 1.f) * t * t * t - s * t * t;
  else if constexpr (E == Ease::OutBack) {
    const float u = t - 1.f;
    return 1.f + (s + 1.f) * u * u * u + s * u * u;
  } else if constexpr (E == Ease::InOutBack) {
    const float k = s * 1.525f;
    const float u = 2.f * t;
    return u < 1.f ? (u * u * ((k + 1.f) * u - k)) / 2.f
                   : ((u - 2.f) * (u - 2.f) * ((k + 1.f) * (u - 2.f) + k) + 2.f) / 2.f;
  } else if constexpr (E == Ease::InBounce)
    return 1.f - OutBounce(1.f - t);
  else if constexpr (E == Ease::OutBounce)
    return OutBounce(t);
  else if constexpr (E == Ease::InOutBounce)
    return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                    : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
  else
    return t;
}

// Calls `f` with the easing as a compile-time constant: one switch per call (or per batch).
template <class F>
#if defined(__GNUC__) || defined(__clang__)
[[gnu::always_inline]]
#endif
inline decltype(auto)
WithEase(Ease ease, F&& f) {
  using E = Ease;
  switch (ease) {
#define ENGINE_EASE_CASE(name) \
  case E::name:                \
    return f(std::integral_constant<E, E::name>{})
    ENGINE_EASE_CASE(Linear);
    ENGINE_EASE_CASE(InSine);
    ENGINE_EASE_CASE(OutSine);
    ENGINE_EASE_CASE(InOutSine);
    ENGINE_EASE_CASE(InQuad);
    ENGINE_EASE_CASE(OutQuad);
    ENGINE_EASE_CASE(InOutQuad);
    ENGINE_EASE_CASE(InCubic);
    ENGINE_EASE_CASE(OutCubic);
    ENGINE_EASE_CASE(InOutCubic);
    ENGINE_EASE_CASE(InQuart);
    ENGINE_EASE_CASE(OutQuart);
    ENGINE_EASE_CASE(InOutQuart);
    ENGINE_EASE_CASE(InQuint);
    ENGINE_EASE_CASE(OutQuint);
    ENGINE_EASE_CASE(InOutQuint);
    ENGINE_EASE_CASE(InExpo);
    ENGINE_EASE_CASE(OutExpo);
    ENGINE_EASE_CASE(InOutExpo);
    ENGINE_EASE_CASE(InCirc);
    ENGINE_EASE_CASE(OutCirc);
    ENGINE_EASE_CASE(InOutCirc);
    ENGINE_EASE_CASE(InElastic);
    ENGINE_EASE_CASE(OutElastic);
    ENGINE_EASE_CASE(InOutElastic);
    ENGINE_EASE_CASE(InBack);
    ENGINE_EASE_CASE(OutBack);
    ENGINE_EASE_CASE(InOutBack);
    ENGINE_EASE_CASE(InBounce);
    ENGINE_EASE_CASE(OutBounce);
    ENGINE_EASE_CASE(InOutBounce);
#undef ENGINE_EASE_CASE
  }
  return f(std::integral_constant<E, E::Linear>{});  // not reached: every easing has a case
}

// Eased progress for `t`, as Evaluate.
#if defined(__GNUC__) || defined(__clang__)
[[gnu::always_inline]]
#endif
inline float
EaseAt(const EaseCurve& c, float t) {
  if (!(t > 0.f)) return 0.f;  // also NaN
  if (t >= 1.f) return 1.f;
  return WithEase(c.ease, [&](auto e) { return EaseInside<decltype(e)::value>(c, t); });
}

// EaseAt for `n` progress values of one curve: the easing is chosen once, and the loop for it has
// no branch on the ends (each value is worked out, then the ends are picked), so the compiler can
// run it on vector registers. The results equal EaseAt's, value by value.
inline void EaseMany(const EaseCurve& c, const float* t, float* out, size_t n) {
  WithEase(c.ease, [&](auto e) {
    for (size_t i = 0; i < n; ++i) {
      const float v = EaseInside<decltype(e)::value>(c, t[i]);
      out[i] = t[i] > 0.f ? (t[i] >= 1.f ? 1.f : v) : 0.f;
    }
  });
}

}  // namespace engine::detail
