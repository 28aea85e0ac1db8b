// AudioClip: sound as interleaved float samples (-1..1) with a sample rate and a channel count.
// Loaded from WAV files (16-bit PCM or 32-bit float; ".wav" assets) or made in code.
#pragma once

#include "platform/data/Asset.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public Asset {
 public:
  // Throws std::invalid_argument for a channel count outside 1..8, a rate that is not positive
  // or a sample count that is not a whole number of frames.
  AudioClip(std::vector<float> interleaved, int channels, int frequency);

  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Sample frames (one sample per channel each).
  int samples() const { return frames_; }
  // Seconds.
  float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
  const std::vector<float>& data() const { return data_; }

  // Throws std::runtime_error naming the file and what is wrong with it.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);
  // The same from the bytes of a file; `name` is used in error messages.
  static std::shared_ptr<AudioClip> ParseWav(std::span<const uint8_t> bytes,
                                             const std::string& name);

 private:
  std::vector<float> data_;
  int channels_;
  int frequency_;
  int frames_;
};

}  // namespace engine
