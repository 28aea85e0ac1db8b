// The game's haptic impulses. Until the device's vibration facility is wired in, impulses are
// counted so the order of raise and impulse can be checked.
#pragma once

#include <cstdint>

namespace Veltrane::Utility {

class Haptics {
 public:
  enum class Impulse { Light, Medium, Heavy, Selection, Success, Failure };
  static void Play(Impulse impulse);
  static Impulse lastImpulse() { return last_; }
  static uint64_t count() { return count_; }

 private:
  static inline Impulse last_ = Impulse::Light;
  static inline uint64_t count_ = 0;
};

inline void Haptics::Play(Impulse impulse) {
  last_ = impulse;
  ++count_;
}

}  // namespace Veltrane::Utility
