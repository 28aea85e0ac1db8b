// A dropped currency piece (root of the pool "CurrencyDropElement" template): it grows, jumps to
// a spot on the ground nearby, rests, and then hands its amount on to a flying icon or a "+" text.
// A piece switched off before its rest is over (the level-end reset) hands on nothing.
#pragma once

#include "economy/CurrencyDropElement.h"
#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/timers/Timers.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <vector>

namespace Veltrane::Managers {

class CurrencyDropElementController : public engine::Behaviour {
 public:
  static constexpr float kGrowSeconds = 0.1f;
  static constexpr float kJumpReach = 1.5f;     // the landing spot lies within this in x and z
  static constexpr float kMaxSpawnYaw = 170.f;  // degrees of random turn about the vertical
  static constexpr float kTextScale = 0.75f;    // the "+" text's size when it has popped

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(CurrencyDropElementController, dropElements));
  }

  // One effect: the piece shows its `currencyDropElement` visual, grows from nothing at
  // `startPosition`, jumps `jumpPower` high over `jumpTime` seconds to a random spot on the ground
  // (height 0) within reach, rests `currencyEndDelay` seconds of game time, then flies as an icon
  // (`flyCurrency`) or pops as a text carrying `increasingAmount` of currency
  // `currencyElementId`, and goes back to its pool. `targetScale` is carried for callers; the
  // piece grows to its template's size. A piece serves one effect at a time: a new one ends the
  // running grow and jump at once, without the earlier finish.
  void GetCurrencyDropElement(::CurrencyDropElement currencyDropElement,
                              const engine::Vector3& startPosition,
                              const engine::Vector3& targetScale, int32_t increasingAmount,
                              float currencyEndDelay, bool flyCurrency, int32_t currencyElementId,
                              float jumpPower, float jumpTime);

  // Switched off: the rest (or a jump still under way) is dropped, so nothing is handed on.
  void OnDisable() override;

  bool resting() const { return restTimer_.IsActive(); }

  engine::Tween scaleTween;
  engine::Tween jumpTween;

 private:
  void SetCurrencyDropElement(::CurrencyDropElement currencyDropElement);
  void Landed(uint32_t use);
  void Finish();
  void EndEarlierUse();

  std::vector<engine::Ref<engine::GameObject>> dropElements;  // one visual per look, by value
  float currencyEndDelay_ = 0.f;
  bool flyCurrency_ = false;
  int32_t increasingAmount_ = 0;
  int32_t currencyElementId_ = 0;
  engine::Subscription restTimer_;
  uint32_t use_ = 0;  // numbers the effects, so the end of an earlier one starts no finish
};

}  // namespace Veltrane::Managers
