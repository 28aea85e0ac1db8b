/*
 * Plays one audio entry on the source given to Initialize, which must come before PlaySound or
 * Reset. currentPitch and lastTime carry the pitch climb from one play to the next.
 */
#include "services/AudioData.h"

#include "platform/time/Time.h"

#include <algorithm>
#include <stdexcept>

namespace Veltrane::Managers::Audio {

void AudioData::Initialize(engine::AudioSource& audioSource) {
  source = &audioSource;
  lastTime = engine::Time::time();
  audioSource.pitch = minPitch;
  currentPitch = 0.f;
  audioSource.volume = volume;
}

void AudioData::PlaySound() {
  if (!source)
    throw std::logic_error("AudioData '" + audioName + "' has no source (not initialised)");
  if (picthIncreaseMode) {
    const float now = engine::Time::time();
    // The gap is measured from the previous play, so a run lasts as long as each gap stays short.
    // With pitches 1 to 2 and an increment of 0.1, a play after a long gap sounds at 1, and
    // repeats 0.2 s apart at 1.1, then 1.2.
    if (now - lastTime < MIN_TIME) {
      // Grows through a run of quick repeats; only its value clamped to 0..1 sets the pitch.
      currentPitch += pitchIncrementValue;
      source->pitch = minPitch + std::clamp(currentPitch, 0.f, 1.f) * (maxPitch - minPitch);
    } else {
      Reset();
    }
    lastTime = now;
  }
  source->PlayOneShot(clip, volume);
}

void AudioData::Reset() {
  currentPitch = 0.f;
  source->pitch = minPitch;
}

}  // namespace Veltrane::Managers::Audio
