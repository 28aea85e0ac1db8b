#include "gameplay/cars/GamePanelLabel.h"

#include "core/MainManager.h"
#include "platform/object/Required.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace cars_detail {

void WriteGamePanelLabel(PanelLabel label, const char* labelName, int32_t value) {
  const Veltrane::Managers::MenuManager* menu =
      Veltrane::Managers::MainManager::Instance()->MenuManager();
  if (!menu) throw std::logic_error(std::string(labelName) + ": the root has no menu manager");
  Veltrane::Managers::Menu::GamePanel* panel = menu->GamePanel();
  if (!panel)
    throw std::logic_error(std::string(labelName) + ": the menu manager has no game panel");
  engine::Text& text = engine::Required(panel->*label, *panel, labelName);
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  text.SetText(std::string_view(digits, static_cast<size_t>(n)));
}

}  // namespace cars_detail
