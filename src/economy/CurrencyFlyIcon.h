// The flying currency icon (root of the pool "Currency" template, beside its image): its flight
// into a HUD display, after which the icon goes back to its pool and the amount is earned.
#pragma once

#include "economy/PoolHold.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tween.h"

#include <cstdint>

namespace Veltrane::Managers {

class CurrencyFlyIcon : public engine::Behaviour {
 public:
  static constexpr float kFlySeconds = 1.f;

  template <class F>
  static void Describe(F& /*f*/) {}

  // Moves the icon under `into` (keeping where it is on screen) and then, in `into`'s space, to
  // `target` over a second of game time; on landing the icon is deactivated (back to its pool),
  // then `amount` of currency `currencyId` is earned. The flight runs to its end even if the
  // icon is hidden on the way (or under a hidden display from the start), so the amount is
  // earned exactly once, on time, and the icon is not handed out again before then.
  void Fly(engine::Transform& into, const engine::Vector3& target, int32_t amount,
           int32_t currencyId);
  bool flying() const { return hold_.held(); }

 private:
  engine::Tween flight_;
  PoolHold hold_;
};

}  // namespace Veltrane::Managers
