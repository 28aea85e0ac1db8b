/*
 * Prepares a level's upgrade items and buttons, and resets the stored progress when the level is
 * won. Items are initialised before buttons because each button reads its item's level and price
 * during its own initialisation. The destructor takes the win handler off through the remembered
 * root, since the bus would otherwise keep a handler bound to a destroyed panel.
 */
#include "economy/upgrades/UpgradePanel.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"

namespace Zk::GameMechanics::IncrementalIdle {

using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventHandler;

UpgradePanel::~UpgradePanel() {
  if (MainManager* root = subscribedRoot_.get())
    if (auto* bus = root->EventManager())
      bus->Unregister(EventTypes::LevelSuccess,
                      EventHandler::Bind<&UpgradePanel::OnLevelSuccess>(this));
}

void UpgradePanel::InitializeUpgrade() {
  for (size_t i = 0; i < itemDatas.size(); ++i)
    engine::RequiredAt(itemDatas, i, *this, "itemDatas").Initialize();
  for (size_t i = 0; i < upgradeButtons.size(); ++i)
    engine::RequiredAt(upgradeButtons, i, *this, "upgradeButtons").Initialize();
  MainManager* root = MainManager::Instance();
  root->EventManager()->Register(EventTypes::LevelSuccess,
                                 EventHandler::Bind<&UpgradePanel::OnLevelSuccess>(this), true);
  subscribedRoot_ = root;
}

void UpgradePanel::OnLevelSuccess(Veltrane::Managers::Events::EventArgs*) {
  // Empty entries are passed over, so a gap does not stop the remaining items from being reset.
  for (const auto& item : itemDatas)
    if (item) item->ResetData();
}

}  // namespace Zk::GameMechanics::IncrementalIdle

ENGINE_REGISTER(Zk::GameMechanics::IncrementalIdle::UpgradePanel);
