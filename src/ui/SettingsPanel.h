// The settings panel, opened from the HUD: pauses the game by easing the time scale to 0, offers
// the sound, music, vibration and reduce-motion switches, a restart of the level and two link
// buttons (privacy policy, rating page), and resumes the game when closed.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Ref.h"
#include "ui/PanelManager.h"
#include "ui/ZkToggle.h"

#include <string>

class SettingsPanel : public Veltrane::Managers::Menu::PanelManager {
 public:
  std::string privacyUrl;  // the privacy policy, opened by "Privacy"
  std::string ratingUrl;   // the store page, opened by "Rate us"

  template <class F>
  static void Describe(F& f) {
    PanelManager::Describe(f);
    f(ENGINE_FIELD(SettingsPanel, animator));
    f(ENGINE_FIELD(SettingsPanel, soundToggle));
    f(ENGINE_FIELD(SettingsPanel, musicToggle));
    f(ENGINE_FIELD(SettingsPanel, vibToggle));
    f(ENGINE_FIELD(SettingsPanel, motionToggle));
    f(ENGINE_FIELD(SettingsPanel, privacyUrl));
    f(ENGINE_FIELD(SettingsPanel, ratingUrl));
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
  void OnReduceMotionChange(bool value);
  // Reloads the same level (through the iris) and closes the panel.
  void Restart();
  // Open their addresses in the system browser; a log line says what was opened, or why not.
  void Privacy();
  void Rating();

  // Between Open and Exit (a panel fading out is closed already).
  bool IsOpen() const { return open_; }

 private:
  engine::Ref<engine::Animator> animator;
  engine::Ref<ZkToggle> soundToggle;
  engine::Ref<ZkToggle> musicToggle;
  engine::Ref<ZkToggle> vibToggle;
  engine::Ref<ZkToggle> motionToggle;  // optional: a scene without it has no such switch
  bool open_ = false;
};
