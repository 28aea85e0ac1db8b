// The settings panel, opened from the HUD: pauses the game by easing the time scale to 0, offers
// the sound, music and vibration switches, a restart of the level and two link buttons, and
// resumes the game when closed.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Ref.h"
#include "ui/PanelManager.h"
#include "ui/ZkToggle.h"

class SettingsPanel : public Veltrane::Managers::Menu::PanelManager {
 public:
  template <class F>
  static void Describe(F& f) {
    PanelManager::Describe(f);
    f(ENGINE_FIELD(SettingsPanel, animator));
    f(ENGINE_FIELD(SettingsPanel, soundToggle));
    f(ENGINE_FIELD(SettingsPanel, musicToggle));
    f(ENGINE_FIELD(SettingsPanel, vibToggle));
    f.Method(ENGINE_METHOD(SettingsPanel, Open));
    f.Method(ENGINE_METHOD(SettingsPanel, Exit));
    f.Method(ENGINE_METHOD(SettingsPanel, Restart));
    f.Method(ENGINE_METHOD(SettingsPanel, Privacy));
    f.Method(ENGINE_METHOD(SettingsPanel, Rating));
  }

  // Fetches the canvas group and shows the stored switches without animating; does not fade in.
  void Initialize() override;

  void Open();
  void Exit();
  void OnSoundChange(bool value);
  void OnMusicChange(bool value);
  void OnVibrationChange(bool value);
  // Reloads the same level (through the iris) and closes the panel.
  void Restart();
  void Privacy() {}
  void Rating() {}

 private:
  engine::Ref<engine::Animator> animator;
  engine::Ref<ZkToggle> soundToggle;
  engine::Ref<ZkToggle> musicToggle;
  engine::Ref<ZkToggle> vibToggle;
};
