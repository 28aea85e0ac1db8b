// Writes a number into one of the HUD's labels, reached through the root manager's menu manager,
// and tells the win panel what a won level earned.
#pragma once

#include "ui/GamePanel.h"

#include <cstdint>

namespace cars_detail {

using PanelLabel = engine::Ref<engine::Text> Veltrane::Managers::Menu::GamePanel::*;

// Plain decimal digits. A missing menu manager, panel or label is a set-up fault, thrown with
// the label's name.
void WriteGamePanelLabel(PanelLabel label, const char* labelName, int32_t value);

// Hands the reward and the stars of a won level to the win panel, which shows them when it comes
// up. Nothing happens when the menu's success panel is not a win panel.
void ShowWinResult(int32_t reward, int stars);

}  // namespace cars_detail
