#include "economy/CurrencyFlyIcon.h"

#include "core/events/EventRunner.h"
#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"

namespace Veltrane::Managers {

void CurrencyFlyIcon::Fly(engine::Transform& into, const engine::Vector3& target, int32_t amount,
                          int32_t currencyId) {
  // A flight still running belongs to an earlier hand-out that was never finished: it is dropped.
  flight_.Kill();
  // Held before the move, which under a hidden display would switch the icon off at once.
  hold_.Begin(gameObject());
  transform().SetParent(&into, true);
  // Its size is its rectangle's, in the display's canvas units: a scale carried over from the
  // pool (outside the canvas, or from an earlier flight) would shrink or grow it on a scaled
  // canvas.
  transform().SetLocalScale({1, 1, 1});
  flight_ = engine::tween::LocalMove(transform(), target, kFlySeconds)
                .OnComplete([this, amount, currencyId] {
                  hold_.End(gameObject());
                  Events::EventRunner::EarnCurrency(currencyId, amount, false);
                });
}

}  // namespace Veltrane::Managers

ENGINE_REGISTER(Veltrane::Managers::CurrencyFlyIcon);
