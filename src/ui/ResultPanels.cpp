#include "ui/ResultPanels.h"

#include "core/events/EventRunner.h"
#include "core/utility/Haptics.h"
#include "platform/data/TypeRegistry.h"
#include "platform/prefs/Prefs.h"

#include <string>

namespace Veltrane::Managers::Menu {

using Events::EventRunner;
using Veltrane::Utility::Haptics;

namespace {
constexpr const char* kLevelKey = "Level";
constexpr const char* kLevelPrefix = "Level ";
}  // namespace

int64_t StoredLevel() {
  return engine::Prefs().GetInt(kLevelKey, 0);
}

void FailPanel::Appear(Events::EventArgs* eventArgs) {
  PanelManager::Appear(eventArgs);
  levelText->SetText(kLevelPrefix + std::to_string(StoredLevel() + 1));
}

void FailPanel::HandleRestartButton() {
  Haptics::Play(Haptics::Impulse::Medium);
  Disappear();
  EventRunner::LoadSceneStart(false);
}

void WinPanel::Appear(Events::EventArgs* eventArgs) {
  PanelManager::Appear(eventArgs);
  // No plus 1: the success advanced the counter before this panel shows; both show one number.
  levelText->SetText(kLevelPrefix + std::to_string(StoredLevel()));
}

void WinPanel::HandleNextLevel() {
  Haptics::Play(Haptics::Impulse::Success);
  Disappear();
  EventRunner::LoadSceneStart(true);
}

}  // namespace Veltrane::Managers::Menu

ENGINE_REGISTER(Veltrane::Managers::Menu::FailPanel);
ENGINE_REGISTER(Veltrane::Managers::Menu::WinPanel);
