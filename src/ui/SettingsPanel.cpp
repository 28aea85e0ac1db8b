#include "ui/SettingsPanel.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "core/events/EventRunner.h"
#include "core/utility/Haptics.h"
#include "core/utility/TimeManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/os/UrlOpener.h"
#include "ui/MenuManager.h"

using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventRunner;
using Veltrane::Utility::Haptics;

namespace {
constexpr const char* kOpenState = "Open";
constexpr const char* kCloseState = "Close";
constexpr float kTimeEaseSeconds = 0.3f;
constexpr engine::Ease kTimeEase = engine::Ease::OutCirc;

Veltrane::Managers::SettingsManager& Settings() {
  return *MainManager::Instance()->SettingsManager();
}
void Raise(EventTypes type, Veltrane::Managers::Events::EventArgs* args = nullptr) {
  MainManager::Instance()->EventManager()->InvokeEvent(type, args);
}
// Hands `url` to the system browser, saying in the log what happened.
void OpenLink(const char* what, const std::string& url) {
  if (url.empty()) {
    engine::log::Info(std::string(what) + ": no address is set, nothing to open");
    return;
  }
  // The opener itself logs a refused address or a browser that did not start.
  if (engine::UrlOpener::Open(url)) engine::log::Info(std::string(what) + ": opened " + url);
}
}  // namespace

void SettingsPanel::Initialize() {
  PanelManager::Initialize();
  soundToggle->Setup(Settings().SoundFx(), [this](bool v) { OnSoundChange(v); });
  musicToggle->Setup(Settings().Music(), [this](bool v) { OnMusicChange(v); });
  vibToggle->Setup(Settings().VibOn(), [this](bool v) { OnVibrationChange(v); });
  if (motionToggle)
    motionToggle->Setup(Settings().ReduceMotion(), [this](bool v) { OnReduceMotionChange(v); });
}

void SettingsPanel::Open() {
  // Not while a level comes in: its loader waits a second of game time behind the closed iris, and
  // the pause would hold the iris closed under the panel (the HUD's button is live by then).
  if (const auto* menu = MainManager::Instance()->MenuManager(); menu && menu->reloading()) return;
  Haptics::Play(Haptics::Impulse::Medium);
  open_ = true;
  Appear(nullptr);
  animator->Play(kOpenState, 0, 0.f);
  TimeManager::SetTime(0.f, kTimeEaseSeconds, kTimeEase);
  Raise(EventTypes::OnPause);
}

void SettingsPanel::Exit() {
  Haptics::Play(Haptics::Impulse::Medium);
  open_ = false;
  Disappear();
  animator->Play(kCloseState, 0, 0.f);
  TimeManager::SetTime(1.f, kTimeEaseSeconds, kTimeEase);
  Raise(EventTypes::OnResume);
}

void SettingsPanel::OnSoundChange(bool value) {
  Settings().SetSoundFx(value);
}

void SettingsPanel::OnMusicChange(bool value) {
  Settings().SetMusic(value);
}

void SettingsPanel::OnVibrationChange(bool value) {
  Settings().ChangeVib(value);
  // ChangeVib raised VibrationChange already; raised once more here, a flip is heard twice.
  Veltrane::Managers::Events::BoolArgs args(value);
  Raise(EventTypes::VibrationChange, &args);
}

void SettingsPanel::OnReduceMotionChange(bool value) {
  Settings().SetReduceMotion(value);
}

void SettingsPanel::Privacy() {
  OpenLink("Privacy", privacyUrl);
}

void SettingsPanel::Rating() {
  OpenLink("Rate us", ratingUrl);
}

void SettingsPanel::Restart() {
  Haptics::Play(Haptics::Impulse::Failure);
  Raise(EventTypes::OnRestartClick);
  EventRunner::LoadSceneStart(false);
  Exit();
}

ENGINE_REGISTER(SettingsPanel);
