/*
 * Keeps a button's look in step with the held currency and its item's level. Initialize subscribes
 * SetupUI to three events and runs it once; each refresh works everything out again from the item
 * and the balance, so the order in which events arrive does not matter. A click goes to Upgrade,
 * which leaves price check, payment and level change to the item.
 */
#include "economy/upgrades/UpgradeButton.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "economy/CurrencyManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"
#include "platform/tween/Tweens.h"

#include <string>

namespace Zk::GameMechanics::IncrementalIdle {

using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventHandler;

namespace {
constexpr float kPunchElasticity = 1.f;
constexpr const char* kMaxLabel = "Max";

// Unregister is given a newly bound handler rather than a stored one, so both sides build it here
// from the same method and button.
EventHandler SetupHandler(UpgradeButton* button) {
  return EventHandler::Bind<&UpgradeButton::SetupUI>(button);
}
}  // namespace

UpgradeButton::~UpgradeButton() {
  Unsubscribe();
}

void UpgradeButton::Initialize() {
  group = GetComponent<engine::CanvasGroup>();
  // Taking off earlier subscriptions first keeps a repeated call from adding a second set.
  Unsubscribe();
  MainManager* root = MainManager::Instance();
  Veltrane::Managers::Events::EventManager* bus = root->EventManager();
  bus->Register(EventTypes::LevelLoaded, SetupHandler(this), false);
  bus->Register(EventTypes::CurrencySpent, SetupHandler(this), false);
  // Currency earned during the level (a drop effect that lands) can make a button usable.
  bus->Register(EventTypes::CurrencyEarned, SetupHandler(this), false);
  subscribedRoot_ = root;
  SetupUI();
}

void UpgradeButton::SetupUI(Veltrane::Managers::Events::EventArgs*) {
  const int32_t held = MainManager::Instance()->CurrencyManager()->At(0).currencyAmount;
  const UpgradeItemData& data = engine::Required(item, *this, "item");
  engine::CanvasGroup& canvasGroup =
      engine::Required(group, *this, "group (no CanvasGroup on its object)");
  const bool belowMax = data.currentLevel < data.maxLevel;
  // Holding 30 at a price of 30 is enough at level 4 of 5; at level 5 the button is dimmed
  // whatever is held, and the price reads "Max".
  const bool usable = held >= data.CurrentPrice() && belowMax;
  canvasGroup.SetInteractable(usable);
  canvasGroup.SetAlpha(usable ? 1.f : inactiveAlpha);
  engine::Required(level, *this, "level").SetText(std::to_string(data.currentLevel));
  engine::Required(price, *this, "price")
      .SetText(belowMax ? std::to_string(data.CurrentPrice()) : std::string(kMaxLabel));
}

void UpgradeButton::Upgrade() {
  if (!engine::Required(item, *this, "item").Upgrade()) return;
  // A punch still running is finished first, so quick clicks do not start from a half-swung scale.
  punchTween.Complete();
  punchTween = engine::tween::PunchScale(transform(), {punch.x, punch.y, 0.f}, punchDuration,
                                         punchVibrato, kPunchElasticity);
  // The refresh raised by CurrencySpent ran inside the item's Upgrade, before the level and price
  // moved; this one shows the new values.
  SetupUI();
}

void UpgradeButton::Unsubscribe() {
  MainManager* root = subscribedRoot_.get();
  // Cleared before the bus is used, so the second call, from the destructor after OnDestroy, finds
  // no root and returns.
  subscribedRoot_.Reset();
  if (!root) return;
  if (Veltrane::Managers::Events::EventManager* bus = root->EventManager()) {
    bus->Unregister(EventTypes::LevelLoaded, SetupHandler(this));
    bus->Unregister(EventTypes::CurrencySpent, SetupHandler(this));
    bus->Unregister(EventTypes::CurrencyEarned, SetupHandler(this));
  }
}

}  // namespace Zk::GameMechanics::IncrementalIdle

ENGINE_REGISTER(Zk::GameMechanics::IncrementalIdle::UpgradeButton);
