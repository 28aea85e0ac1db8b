// A panel button that buys one level of its upgrade item: usable while currency 0 covers the
// price and the item is below its maximum, dimmed otherwise; a click that buys punches its scale.
#pragma once

#include "core/events/EventArgs.h"
#include "economy/upgrades/UpgradeItemData.h"
#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace Veltrane::Managers {
class MainManager;
}

namespace Zk::GameMechanics::IncrementalIdle {

class UpgradeButton : public engine::Behaviour {
 public:
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(UpgradeButton, item));
    f(ENGINE_FIELD(UpgradeButton, punch));
    f(ENGINE_FIELD(UpgradeButton, punchVibrato));
    f(ENGINE_FIELD(UpgradeButton, punchDuration));
    f(ENGINE_FIELD(UpgradeButton, inactiveAlpha));
    f(ENGINE_FIELD(UpgradeButton, level));
    f(ENGINE_FIELD(UpgradeButton, price));
    f.Method(ENGINE_METHOD(UpgradeButton, Upgrade));
    f.Method(ENGINE_METHOD(UpgradeButton, UpdateButton));
  }

  ~UpgradeButton() override;
  void OnDestroy() override { Unsubscribe(); }

  // Fetches the canvas group, follows LevelLoaded, CurrencySpent and CurrencyEarned (one
  // subscription each, however often it is called), then shows the item.
  void Initialize();
  void SetupUI(Veltrane::Managers::Events::EventArgs* args = nullptr);
  void UpdateButton() { SetupUI(); }
  // Bound to the button's click: buys a level, punches and refreshes; nothing when refused.
  void Upgrade();

  const engine::AssetRef<UpgradeItemData>& Item() const { return item; }
  engine::CanvasGroup* Group() const { return group.get(); }

 private:
  void Unsubscribe();

  engine::AssetRef<UpgradeItemData> item;
  engine::Vector2 punch{0.1f, 0.1f};
  int32_t punchVibrato = 10;
  float punchDuration = 0.3f;
  float inactiveAlpha = 0.5f;
  engine::Ref<engine::Text> level;
  engine::Ref<engine::Text> price;
  engine::Ref<engine::CanvasGroup> group;
  engine::Tween punchTween;
  // The root whose bus holds the subscriptions, so they can be taken off when the button goes.
  engine::Ref<Veltrane::Managers::MainManager> subscribedRoot_;
};

}  // namespace Zk::GameMechanics::IncrementalIdle
