// Tone generators: clips made in code, for tests and for the game's sound synthesiser.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

enum class Waveform { Sine, Square, Saw, Triangle, Noise, Silence };

struct ToneSettings {
  Waveform waveform = Waveform::Sine;
  float frequency = 440.f;  // hertz
  float seconds = 1.f;
  int sampleRate = 48000;
  int channels = 1;
  float amplitude = 0.5f;
  float attack = 0.f;   // seconds of linear fade-in
  float release = 0.f;  // seconds of linear fade-out
  uint32_t seed = 1;    // noise
};

// Throws std::invalid_argument for a negative length or a bad rate or channel count.
std::shared_ptr<AudioClip> MakeTone(const ToneSettings& settings);

}  // namespace engine
