// Writes a number into one of the HUD's labels, reached through the root manager's menu manager.
#pragma once

#include "ui/GamePanel.h"

#include <cstdint>

namespace cars_detail {

using PanelLabel = engine::Ref<engine::Text> Veltrane::Managers::Menu::GamePanel::*;

// Plain decimal digits. A missing menu manager, panel or label is a set-up fault, thrown with
// the label's name.
void WriteGamePanelLabel(PanelLabel label, const char* labelName, int32_t value);

}  // namespace cars_detail
