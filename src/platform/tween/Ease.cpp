/*
 * Holds the out-of-line part of easing: the name table, standard parameters, single-value
 * evaluation and the default. Evaluate hands its curve to EaseAt, which deals with the ends and
 * picks the formula. The default is one variable for the whole program, read and replaced through
 * the tween functions.
 */
#include "platform/tween/Ease.h"

#include "platform/data/Fields.h"
#include "platform/tween/EaseCurves.h"

namespace engine {
namespace {

// clang-format off
#define VELTRANE_EASE_NAMES                                                                \
  Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,       \
  InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo,        \
  OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic,     \
  InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce
// clang-format on
#define VELTRANE_STRINGIFY_LIST(...) #__VA_ARGS__
// The extra level expands the list first; # applied directly would give the macro's name.
#define VELTRANE_STRINGIFY(list) VELTRANE_STRINGIFY_LIST(list)

Ease defaultEase = Ease::OutQuad;

}  // namespace

const EnumTable& EnumTableFor(Ease*) {
  static const EnumTable table = [] {
    using enum Ease;
    return detail::MakeEnumTableFor<Ease>("Ease", VELTRANE_STRINGIFY(VELTRANE_EASE_NAMES),
                                          {VELTRANE_EASE_NAMES});
  }();
  return table;
}

EaseCurve StandardCurve(Ease ease) {
  const bool elastic =
      ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
  // Amplitude and overshoot share one field. Period 0 lets the formula choose: 0.3, or 0.45 for
  // InOutElastic.
  return {ease, elastic ? kElasticAmplitude : kBackOvershoot, 0.f};
}

float Evaluate(const EaseCurve& c, float t) {
  return detail::EaseAt(c, t);
}

namespace tween {
Ease DefaultEase() {
  return defaultEase;
}
void SetDefaultEase(Ease ease) {
  defaultEase = ease;
}
}  // namespace tween

}  // namespace engine
