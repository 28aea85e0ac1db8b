// Haptics: short vibration impulses through one call, Haptics::Play(HapticImpulse::Medium). A
// backend produces them (SdlHaptics on the desktop; none by default, so nothing happens); a global
// switch turns every impulse off; HapticsRecorder captures them in tests.
#pragma once

#include <memory>
#include <vector>

namespace engine {

enum class HapticImpulse { Light, Medium, Heavy, Selection, Success, Failure };

// How an impulse feels: strength 0..1 held for a number of milliseconds.
struct HapticPulse {
  float strength;
  int milliseconds;
};
HapticPulse PulseOf(HapticImpulse impulse);
const char* NameOf(HapticImpulse impulse);

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual void Play(HapticImpulse impulse, const HapticPulse& pulse) = 0;
};

class Haptics {
 public:
  // Plays `impulse` on the backend, unless the switch is off or there is no backend.
  static void Play(HapticImpulse impulse);
  // The switch, on at start.
  static void SetEnabled(bool enabled);
  static bool enabled();
  // Installs the backend the game's impulses go to (null: none).
  static void SetBackend(std::unique_ptr<HapticsBackend> backend);
  static HapticsBackend* backend();

 private:
  friend class HapticsRecorder;
  // Sends impulses to `backend` (not owned) instead; returns what was there before.
  static HapticsBackend* Redirect(HapticsBackend* backend);
};

// Records every impulse that reaches the backend while it lives, then restores the one before.
class HapticsRecorder : public HapticsBackend {
 public:
  HapticsRecorder();
  ~HapticsRecorder() override;
  HapticsRecorder(const HapticsRecorder&) = delete;
  HapticsRecorder& operator=(const HapticsRecorder&) = delete;

  void Play(HapticImpulse impulse, const HapticPulse& pulse) override;
  const std::vector<HapticImpulse>& impulses() const { return impulses_; }
  void Clear() { impulses_.clear(); }

 private:
  std::vector<HapticImpulse> impulses_;
  HapticsBackend* previous_;
};

}  // namespace engine
