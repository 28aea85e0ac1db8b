// Decibel and gain conversion for mixer volumes: -80 dB and below is silence, 0 dB full volume.
#pragma once

#include <cmath>

namespace engine {

inline constexpr float kSilenceDb = -80.f;

inline float DecibelsToGain(float db) {
  return db <= kSilenceDb ? 0.f : std::pow(10.f, db / 20.f);
}

inline float GainToDecibels(float gain) {
  return gain <= 0.0001f ? kSilenceDb : 20.f * std::log10(gain);
}

}  // namespace engine
