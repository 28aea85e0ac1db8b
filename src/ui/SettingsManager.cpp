/*
 * Loads four on/off switches from the preference store and passes changes on to whatever acts on
 * them. Initialize fills the fields, then applies and announces vibration alone; it sets no sound
 * or music volume. The setters write both store and field, and those for sound, music and
 * vibration go on to the mixer or the haptics. Reduce motion is not pushed anywhere: effects read
 * it through the static pointer that Initialize sets.
 */
#include "ui/SettingsManager.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "core/events/EventRunner.h"
#include "platform/haptics/Haptics.h"
#include "platform/prefs/Prefs.h"

namespace Veltrane::Managers {

namespace {
constexpr const char* kVibrationKey = "VibrationState";
constexpr const char* kSoundKey = "SoundFxState";
constexpr const char* kMusicKey = "MusicState";
constexpr const char* kReduceMotionKey = "ReduceMotionState";
constexpr int kOn = 1;
constexpr int kOff = 0;
constexpr float kOnVolume = 0.f;     // decibels
constexpr float kOffVolume = -80.f;  // decibels: silent
constexpr float kVolumeFadeSeconds = 0.5f;

bool ReadSwitch(const char* key, int absent = kOn) {
  // Only a stored 1 is on; any other value reads as off until the next change writes 0 or 1.
  return engine::Prefs().GetInt(key, absent) == kOn;
}
void StoreSwitch(const char* key, bool on) {
  engine::Prefs().SetInt(key, on ? 1 : 0);
}
float VolumeOf(bool on) {
  return on ? kOnVolume : kOffVolume;
}
}  // namespace

void SettingsManager::Initialize() {
  vibOn = ReadSwitch(kVibrationKey);
  soundFx = ReadSwitch(kSoundKey);
  music = ReadSwitch(kMusicKey);
  reduceMotion = ReadSwitch(kReduceMotionKey, kOff);
  initialized_ = true;
  // The vibration switch is the engine's haptics switch, so every impulse of the game obeys it.
  engine::Haptics::SetEnabled(vibOn);
  // Set before the event goes out, so a listener that asks MotionReduced() already gets the stored
  // value.
  current_ = this;
  // The argument lives on the stack, so a listener must not keep the pointer after Initialize
  // returns.
  Events::BoolArgs args(vibOn);
  MainManager::Instance()->EventManager()->InvokeEvent(EventTypes::VibrationChange, &args);
}

void SettingsManager::SetSoundFx(bool value) {
  StoreSwitch(kSoundKey, value);
  soundFx = value;
  // Off fades to -80 dB over half a second, on fades back to 0 dB.
  MainManager::Instance()->AudioManager()->SetSoundVolume(VolumeOf(value), kVolumeFadeSeconds);
}

void SettingsManager::SetMusic(bool value) {
  StoreSwitch(kMusicKey, value);
  music = value;
  MainManager::Instance()->AudioManager()->SetMusicVolume(VolumeOf(value), kVolumeFadeSeconds);
}

void SettingsManager::ChangeVib(bool newVib) {
  vibOn = newVib;
  StoreSwitch(kVibrationKey, vibOn);
  engine::Haptics::SetEnabled(vibOn);
  Events::EventRunner::ChangeVibMode(vibOn);
}

void SettingsManager::SetReduceMotion(bool value) {
  StoreSwitch(kReduceMotionKey, value);
  reduceMotion = value;
}

SettingsManager::~SettingsManager() {
  // Another instance may have been initialised since; destroying this one must not clear that
  // one's pointer.
  if (current_ == this) current_ = nullptr;
}

}  // namespace Veltrane::Managers

ENGINE_REGISTER(Veltrane::Managers::SettingsManager);
