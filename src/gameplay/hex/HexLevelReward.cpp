#include "gameplay/hex/HexLevelReward.h"

#include "core/MainManager.h"
#include "economy/CurrencyDropManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"
#include "ui/MenuManager.h"
#include "ui/ResultPanels.h"

#include <algorithm>
#include <stdexcept>

using Veltrane::Managers::Events::EventHandler;

void HexLevelReward::Awake() {
  bus_.Register(EventTypes::LevelSuccess, EventHandler::Bind<&HexLevelReward::Pay>(this));
}

void HexLevelReward::OnDestroy() {
  bus_.Unregister(EventTypes::LevelSuccess, EventHandler::Bind<&HexLevelReward::Pay>(this));
}

int32_t HexLevelReward::Reward() const {
  return std::max(0, rewardVariable ? rewardVariable->value : reward);
}

void HexLevelReward::Pay(Veltrane::Managers::Events::EventArgs*) {
  // A board can pass the solved test more than once before the level ends; it pays once.
  if (paid_) return;
  paid_ = true;
  Veltrane::Managers::CurrencyDropManager* drops =
      Veltrane::Managers::MainManager::Instance()->CurrencyDropManager();
  if (!drops) throw std::logic_error("HexLevelReward: the root has no drop manager");
  const int32_t total = Reward();
  ShowOnWinPanel(total);
  const int32_t count = std::clamp(pieces, 1, std::max(1, total));
  const engine::Vector3 start = DropPoint();
  // Shared out evenly, the remainder on the first piece, so the pieces add up to the reward.
  for (int32_t i = 0; i < count; ++i) {
    const int32_t amount = total / count + (i == 0 ? total % count : 0);
    drops->CurrencyDropElement(look, start, {1, 1, 1}, amount, kCurrency, flyCurrency, restSeconds,
                               jumpPower, jumpTime);
  }
}

// The win panel counts the same amount up; it only shows it, the drops alone earn it. A board
// played without the menu has no panel to tell.
void HexLevelReward::ShowOnWinPanel(int32_t total) {
  const Veltrane::Managers::MenuManager* menu =
      Veltrane::Managers::MainManager::Instance()->MenuManager();
  if (!menu) return;
  if (auto* win = dynamic_cast<Veltrane::Managers::Menu::WinPanel*>(menu->SuccessPanel()))
    win->SetReward(total);
}

engine::Vector3 HexLevelReward::DropPoint() const {
  const engine::Transform& tiles = engine::Required(board, *this, "board");
  engine::Vector3 sum{0, 0, 0};
  for (int i = 0; i < tiles.childCount(); ++i) sum = sum + tiles.GetChild(i)->position();
  const engine::Vector3 middle =
      tiles.childCount() > 0 ? sum / static_cast<float>(tiles.childCount()) : tiles.position();
  return {middle.x, middle.y + kDropHeight, middle.z};
}

ENGINE_REGISTER(HexLevelReward);
