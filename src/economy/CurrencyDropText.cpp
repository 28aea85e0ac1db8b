#include "economy/CurrencyDropText.h"

#include "core/events/EventRunner.h"
#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"

namespace Veltrane::Managers {

void CurrencyDropText::Pop(engine::Transform& into, float targetScale, int32_t amount,
                           int32_t currencyId) {
  pop_.Kill();
  hold_.Begin(gameObject());
  transform().SetParent(&into, true);
  pop_ = engine::tween::Scale(transform(), targetScale, kPopSeconds)
             .SetEase(engine::Ease::OutBack, kPopOvershoot)
             .OnComplete([this, amount, currencyId] {
               // The shrink is set going before the earning, so a failing earn cannot leave the
               // text held out of its pool.
               pop_ = engine::tween::Scale(transform(), 0.f, kShrinkSeconds)
                          .SetEase(engine::Ease::InSine)
                          .SetDelay(kShrinkDelaySeconds)
                          .OnComplete([this] { hold_.End(gameObject()); });
               Events::EventRunner::EarnCurrency(currencyId, amount, false);
             });
}

}  // namespace Veltrane::Managers

ENGINE_REGISTER(Veltrane::Managers::CurrencyDropText);
