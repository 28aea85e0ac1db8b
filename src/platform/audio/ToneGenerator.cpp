/*
 * Builds a whole clip in memory, one frame at a time: a waveform value from the frame's phase,
 * scaled by the amplitude and a linear envelope, then copied to each channel. Settings are checked
 * before anything is allocated, and the finished samples move into the returned clip.
 */
#include "platform/audio/ToneGenerator.h"

#include "platform/audio/AudioClip.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace engine {

std::shared_ptr<AudioClip> MakeTone(const ToneSettings& s) {
  // Negated so that NaN is refused too; zero passes and gives a clip without frames.
  if (!(s.seconds >= 0.f)) throw std::invalid_argument("tone length must not be negative");
  if (s.sampleRate <= 0) throw std::invalid_argument("tone sample rate must be positive");
  if (s.channels < 1) throw std::invalid_argument("tone needs at least one channel");
  const int frames = static_cast<int>(std::lround(s.seconds * s.sampleRate));
  std::vector<float> data(static_cast<size_t>(frames) * s.channels);
  // Xorshift never leaves zero, so seed 0 becomes 1.
  uint32_t noise = s.seed ? s.seed : 1;
  const double twoPi = 2.0 * std::numbers::pi;
  for (int i = 0; i < frames; ++i) {
    // Position within the cycle, 0 up to 1: at 440 Hz and 48000 frames per second, frame 120 is
    // 1.1 cycles in, so 0.1.
    const double phase = std::fmod(static_cast<double>(i) * s.frequency / s.sampleRate, 1.0);
    float v = 0.f;
    switch (s.waveform) {
      case Waveform::Sine:
        v = static_cast<float>(std::sin(twoPi * phase));
        break;
      case Waveform::Square:
        v = phase < 0.5 ? 1.f : -1.f;
        break;
      case Waveform::Saw:
        v = static_cast<float>(2.0 * phase - 1.0);
        break;
      case Waveform::Triangle:
        v = static_cast<float>(1.0 - 4.0 * std::fabs(phase - 0.5));
        break;
      case Waveform::Noise:
        noise ^= noise << 13;  // xorshift32: the same seed gives the same noise everywhere
        noise ^= noise >> 17;
        noise ^= noise << 5;
        v = static_cast<float>(noise) / 2147483648.f - 1.f;
        break;
      case Waveform::Silence:
        break;
    }
    const float t = static_cast<float>(i) / s.sampleRate;
    float env = 1.f;
    if (s.attack > 0.f && t < s.attack) env = t / s.attack;
    const float left = s.seconds - t;
    // Where the fades overlap, the quieter one wins.
    if (s.release > 0.f && left < s.release) env = std::min(env, left / s.release);
    for (int c = 0; c < s.channels; ++c)
      data[static_cast<size_t>(i) * s.channels + c] = v * s.amplitude * env;
  }
  return std::make_shared<AudioClip>(std::move(data), s.channels, s.sampleRate);
}

}  // namespace engine
