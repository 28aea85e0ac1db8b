/*
 * Takes a pooled piece through a chain of callbacks: the end of the jump calls Landed, which
 * starts the rest timer, and the timer calls Finish, which hands the amount to the drop manager.
 * The counter use_ ties a jump to the effect that began it. A new effect and OnDisable both raise
 * it, so a callback from an older jump no longer matches.
 */
#include "economy/CurrencyDropElementController.h"

#include "core/MainManager.h"
#include "economy/CurrencyDropManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"
#include "platform/object/Transform.h"
#include "platform/random/Random.h"
#include "platform/tween/Tweens.h"

#include <stdexcept>

namespace Veltrane::Managers {

namespace {
constexpr int kJumpArcs = 1;
}

void CurrencyDropElementController::GetCurrencyDropElement(
    ::CurrencyDropElement currencyDropElement, const engine::Vector3& startPosition,
    const engine::Vector3& /*targetScale*/, int32_t increasingAmount, float currencyEndDelay,
    bool flyCurrency, int32_t currencyElementId, float jumpPower, float jumpTime) {
  currencyEndDelay_ = currencyEndDelay;
  flyCurrency_ = flyCurrency;
  increasingAmount_ = increasingAmount;
  currencyElementId_ = currencyElementId;
  // Must come before `use` is read: it raises the counter that the new jump's callback is compared
  // with.
  EndEarlierUse();
  const uint32_t use = use_;

  SetCurrencyDropElement(currencyDropElement);
  engine::Transform& t = transform();
  t.SetLocalScale({0, 0, 0});
  t.SetPosition(startPosition);
  t.SetRotation(engine::math::Euler(0.f, engine::Random::Range(0.f, kMaxSpawnYaw), 0.f));

  scaleTween = engine::tween::Scale(t, 1.f, kGrowSeconds).SetEase(engine::Ease::OutSine);
  const float dx = engine::Random::Range(-kJumpReach, kJumpReach);
  const float dz = engine::Random::Range(-kJumpReach, kJumpReach);
  // From a start at (2, 1, 3) the piece lands with x in 0.5 to 3.5, z in 1.5 to 4.5 and height 0.
  const engine::Vector3 landing{startPosition.x + dx, 0.f, startPosition.z + dz};
  jumpTween =
      engine::tween::Jump(t, landing, jumpPower, kJumpArcs, jumpTime).OnComplete([this, use] {
        Landed(use);
      });
}

void CurrencyDropElementController::OnDisable() {
  ++use_;
  restTimer_.Dispose();
  scaleTween.Kill();
  jumpTween.Kill();
}

void CurrencyDropElementController::EndEarlierUse() {
  // Raised before the tweens are completed, because completing the jump can call Landed at once;
  // with the old number still valid, that would start a rest for the ended effect.
  ++use_;
  restTimer_.Dispose();
  scaleTween.Complete();
  jumpTween.Complete();
}

void CurrencyDropElementController::SetCurrencyDropElement(
    ::CurrencyDropElement currencyDropElement) {
  const size_t shown = static_cast<size_t>(currencyDropElement);
  engine::RequiredAt(dropElements, shown, *this, "dropElements");  // the look must exist
  // Every visual is set, not just the chosen one, so the look of the piece's previous effect goes
  // off.
  for (size_t i = 0; i < dropElements.size(); ++i)
    engine::RequiredAt(dropElements, i, *this, "dropElements").SetActive(i == shown);
}

void CurrencyDropElementController::Landed(uint32_t use) {
  // A jump begun as use 4 finds 5 or more here once the piece has been reused or switched off.
  if (use != use_) return;
  // Owned by the piece and ended with it: a piece switched off while it rests never finishes.
  restTimer_ =
      engine::timers::After(currencyEndDelay_, [this] { Finish(); },
                            {.owner = this, .lifetime = engine::timers::Lifetime::UntilDisabled});
}

void CurrencyDropElementController::Finish() {
  const engine::Vector3 position = transform().position();
  Veltrane::Managers::CurrencyDropManager* drops = MainManager::Instance()->CurrencyDropManager();
  if (!drops) throw std::logic_error("CurrencyDropElementController: the root has no drop manager");
  if (flyCurrency_)
    drops->FlyCurrency(position, increasingAmount_, currencyElementId_);
  else
    drops->CurrencyText(position, increasingAmount_, currencyElementId_, kTextScale);
  // Comes after the hand-over, since switching off runs OnDisable and ends this use.
  gameObject().SetActive(false);
}

}  // namespace Veltrane::Managers

ENGINE_REGISTER(Veltrane::Managers::CurrencyDropElementController);
