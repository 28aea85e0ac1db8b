// Helpers for the audio tests: a mixer built in code, WAV files written byte by byte, and the
// loudness of a rendered buffer.
#pragma once

#include "platform/audio/AudioMixer.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace engine::audiotest {

// Master <- Sound, Music with the game's three exposed parameters.
inline std::shared_ptr<AudioMixer> GameMixer() {
  auto m = std::make_shared<AudioMixer>();
  m->groups = {{"Master", "", 0.f}, {"Sound", "Master", 0.f}, {"Music", "Master", 0.f, 5000.f}};
  m->exposedParameters = {{"SoundVolume", "Sound", MixerProperty::Volume},
                          {"MusicVolume", "Music", MixerProperty::Volume},
                          {"MusicLowpass", "Music", MixerProperty::LowpassCutoff}};
  m->Build();
  return m;
}

// Root mean square of the left channel of interleaved stereo, from frame `from` on.
inline float LeftRms(const std::vector<float>& stereo, size_t from = 0) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = from * 2; i < stereo.size(); i += 2, ++n) sum += double(stereo[i]) * stereo[i];
  return n ? static_cast<float>(std::sqrt(sum / n)) : 0.f;
}

inline void Put16(std::string& s, uint16_t v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char(v >> 8));
}
inline void Put32(std::string& s, uint32_t v) {
  Put16(s, uint16_t(v & 0xFFFF));
  Put16(s, uint16_t(v >> 16));
}

// A RIFF/WAVE file: a format chunk and a data chunk of raw sample bytes.
inline std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                       const std::string& sampleBytes) {
  std::string fmt;
  Put16(fmt, format);
  Put16(fmt, channels);
  Put32(fmt, rate);
  Put32(fmt, rate * channels * bits / 8);
  Put16(fmt, uint16_t(channels * bits / 8));
  Put16(fmt, bits);
  std::string body = "WAVE";
  body += "fmt ";
  Put32(body, uint32_t(fmt.size()));
  body += fmt;
  body += "data";
  Put32(body, uint32_t(sampleBytes.size()));
  body += sampleBytes;
  std::string file = "RIFF";
  Put32(file, uint32_t(body.size()));
  return file + body;
}

inline std::string Pcm16(const std::vector<int16_t>& samples) {
  std::string s;
  for (int16_t v : samples) Put16(s, uint16_t(v));
  return s;
}

inline std::string Float32(const std::vector<float>& samples) {
  std::string s;
  for (float v : samples) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    Put32(s, u);
  }
  return s;
}

}  // namespace engine::audiotest
