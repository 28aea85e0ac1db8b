/*
 * Sends each impulse to one current backend, held with the on/off switch in a single process-wide
 * state that all Haptics calls share. Play looks up the pulse with PulseOf and passes it on
 * together with the impulse. SetBackend installs a backend and takes ownership of it; a
 * HapticsRecorder only borrows the current place and gives it back when destroyed.
 */
#include "platform/haptics/Haptics.h"

namespace engine {

namespace {

struct State {
  std::unique_ptr<HapticsBackend> owned;
  // Where impulses go. It may be a recorder that `owned` does not hold, so never delete through
  // it.
  HapticsBackend* current = nullptr;
  bool enabled = true;
};

State& Global() {
  static State state;
  return state;
}

}  // namespace

HapticPulse PulseOf(HapticImpulse impulse) {
  // Selection is the faintest tick; success and failure last longer so they read as outcomes.
  switch (impulse) {
    case HapticImpulse::Light:
      return {0.25f, 20};
    case HapticImpulse::Medium:
      return {0.5f, 35};
    case HapticImpulse::Heavy:
      return {1.f, 50};
    case HapticImpulse::Selection:
      return {0.15f, 10};
    case HapticImpulse::Success:
      return {0.6f, 120};
    case HapticImpulse::Failure:
      return {0.9f, 200};
  }
  // Reached only by a value outside the enum: no strength, no duration.
  return {0.f, 0};
}

const char* NameOf(HapticImpulse impulse) {
  switch (impulse) {
    case HapticImpulse::Light:
      return "Light";
    case HapticImpulse::Medium:
      return "Medium";
    case HapticImpulse::Heavy:
      return "Heavy";
    case HapticImpulse::Selection:
      return "Selection";
    case HapticImpulse::Success:
      return "Success";
    case HapticImpulse::Failure:
      return "Failure";
  }
  return "?";
}

void Haptics::Play(HapticImpulse impulse) {
  State& s = Global();
  if (s.enabled && s.current) s.current->Play(impulse, PulseOf(impulse));
}

void Haptics::SetEnabled(bool enabled) {
  Global().enabled = enabled;
}
bool Haptics::enabled() {
  return Global().enabled;
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
  State& s = Global();
  // Read the pointer before the move below empties `backend`; a null backend makes Play do
  // nothing.
  s.current = backend.get();
  s.owned = std::move(backend);
}

HapticsBackend* Haptics::backend() {
  return Global().current;
}

HapticsBackend* Haptics::Redirect(HapticsBackend* backend) {
  HapticsBackend* before = Global().current;
  Global().current = backend;
  return before;
}

// Recorders nest because each remembers the one it displaced, so they must be destroyed in reverse
// order of creation.
HapticsRecorder::HapticsRecorder() : previous_(Haptics::Redirect(this)) {}

HapticsRecorder::~HapticsRecorder() {
  Haptics::Redirect(previous_);
}

void HapticsRecorder::Play(HapticImpulse impulse, const HapticPulse&) {
  impulses_.push_back(impulse);
}

}  // namespace engine
