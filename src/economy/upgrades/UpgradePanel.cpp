#include "economy/upgrades/UpgradePanel.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "platform/data/TypeRegistry.h"

#include <stdexcept>
#include <string>

namespace Zk::GameMechanics::IncrementalIdle {

using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventHandler;

namespace {
[[noreturn]] void Unset(const UpgradePanel& panel, const char* list, size_t index) {
  throw std::logic_error("UpgradePanel on \"" + panel.name() + "\": " + list + "[" +
                         std::to_string(index) + "] is not set");
}
}  // namespace

UpgradePanel::~UpgradePanel() {
  if (MainManager* root = subscribedRoot_.get())
    if (auto* bus = root->EventManager())
      bus->Unregister(EventTypes::LevelSuccess,
                      EventHandler::Bind<&UpgradePanel::OnLevelSuccess>(this));
}

void UpgradePanel::InitializeUpgrade() {
  for (size_t i = 0; i < itemDatas.size(); ++i) {
    if (!itemDatas[i]) Unset(*this, "itemDatas", i);
    itemDatas[i]->Initialize();
  }
  for (size_t i = 0; i < upgradeButtons.size(); ++i) {
    if (!upgradeButtons[i]) Unset(*this, "upgradeButtons", i);
    upgradeButtons[i]->Initialize();
  }
  MainManager* root = MainManager::Instance();
  root->EventManager()->Register(EventTypes::LevelSuccess,
                                 EventHandler::Bind<&UpgradePanel::OnLevelSuccess>(this), true);
  subscribedRoot_ = root;
}

void UpgradePanel::OnLevelSuccess(Veltrane::Managers::Events::EventArgs*) {
  for (const auto& item : itemDatas)
    if (item) item->ResetData();
}

}  // namespace Zk::GameMechanics::IncrementalIdle

ENGINE_REGISTER(Zk::GameMechanics::IncrementalIdle::UpgradePanel);
