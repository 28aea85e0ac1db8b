/*
 * Both functions look up the root manager's menu manager anew on each call and keep no panel
 * pointer. A number goes to the label that a pointer to member picks on the game panel, while a
 * win result goes to the success panel if its type fits.
 */
#include "gameplay/cars/GamePanelLabel.h"

#include "core/MainManager.h"
#include "platform/object/Required.h"
#include "ui/ResultPanels.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace cars_detail {

namespace {
const Veltrane::Managers::MenuManager& Menu(const char* what) {
  const Veltrane::Managers::MenuManager* menu =
      Veltrane::Managers::MainManager::Instance()->MenuManager();
  if (!menu) throw std::logic_error(std::string(what) + ": the root has no menu manager");
  return *menu;
}
}  // namespace

void ShowWinResult(int32_t reward, int stars) {
  if (auto* win =
          dynamic_cast<Veltrane::Managers::Menu::WinPanel*>(Menu("win result").SuccessPanel()))
    win->SetResult(reward, stars);
}

void WriteGamePanelLabel(PanelLabel label, const char* labelName, int32_t value) {
  Veltrane::Managers::Menu::GamePanel* panel = Menu(labelName).GamePanel();
  if (!panel)
    throw std::logic_error(std::string(labelName) + ": the menu manager has no game panel");
  engine::Text& text = engine::Required(panel->*label, *panel, labelName);
  // The longest 32-bit value, -2147483648, takes 11 characters and a terminator, so 16 hold it and
  // n is never cut short.
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  text.SetText(std::string_view(digits, static_cast<size_t>(n)));
}

}  // namespace cars_detail
