// The upgrade panel a level may place: after every level load it reads its items back from the
// store and sets up its buttons; the level's win clears the stored levels and prices.
#pragma once

#include "core/events/EventArgs.h"
#include "core/game/ZkBehaviour.h"
#include "economy/upgrades/UpgradeButton.h"
#include "economy/upgrades/UpgradeItemData.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Ref.h"

#include <utility>
#include <vector>

namespace Veltrane::Managers {
class MainManager;
}

namespace Zk::GameMechanics::IncrementalIdle {

class UpgradePanel : public Veltrane::Managers::Game::ZkBehaviour {
 public:
  template <class F>
  static void Describe(F& f) {
    ZkBehaviour::Describe(f);
    f(ENGINE_FIELD(UpgradePanel, itemDatas));
    f(ENGINE_FIELD(UpgradePanel, upgradeButtons));
  }

  ~UpgradePanel() override;

  void OnSceneLoadComplete() override { InitializeUpgrade(); }
  // Items first, then buttons, each in array order; then follows LevelSuccess for this level.
  void InitializeUpgrade();
  void OnLevelSuccess(Veltrane::Managers::Events::EventArgs* args);

  const std::vector<engine::AssetRef<UpgradeItemData>>& ItemDatas() const { return itemDatas; }
  void SetItemDatas(std::vector<engine::AssetRef<UpgradeItemData>> items) {
    itemDatas = std::move(items);
  }
  const std::vector<engine::Ref<UpgradeButton>>& UpgradeButtons() const { return upgradeButtons; }

 private:
  std::vector<engine::AssetRef<UpgradeItemData>> itemDatas;
  std::vector<engine::Ref<UpgradeButton>> upgradeButtons;
  // The root whose bus holds the win handler, so a panel gone before the level's end leaves it.
  engine::Ref<Veltrane::Managers::MainManager> subscribedRoot_;
};

}  // namespace Zk::GameMechanics::IncrementalIdle
