/*
 * Turns WAV bytes into clips of interleaved float samples and hooks that loading up for ".wav"
 * assets. A load runs from LoadWavAsset through LoadWav, which reads the file whole, to ParseWav,
 * which walks the chunks, converts the samples and hands them to the constructor. The constructor
 * checks every clip, including those made in code. Each layer translates failures for the one
 * above: invalid_argument becomes a runtime_error naming the file, and that becomes a LoadError
 * naming the asset.
 */
#include "platform/audio/AudioClip.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/data/StaticRegistration.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr int kMaxChannels = 8;
// ParseWav enforces this limit; even a mono clip, with one frame per sample, then stays below
// 2^31.
constexpr size_t kMaxSamples = size_t{1} << 30;  // keeps frame counts within an int
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t U32(const uint8_t* p) {
  // The top byte is widened to unsigned before its shift, since 0x80 << 24 does not fit a signed
  // int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

AudioClip::AudioClip(std::vector<float> interleaved, int channels, int frequency)
    : data_(std::move(interleaved)), channels_(channels), frequency_(frequency) {
  // This check comes first because the frame arithmetic below divides by the channel count.
  if (channels < 1 || channels > kMaxChannels)
    throw std::invalid_argument("audio clip channel count must be 1 to 8, got " +
                                std::to_string(channels));
  if (frequency <= 0)
    throw std::invalid_argument("audio clip sample rate must be positive, got " +
                                std::to_string(frequency));
  if (data_.size() % static_cast<size_t>(channels) != 0)
    throw std::invalid_argument("audio clip has " + std::to_string(data_.size()) +
                                " samples, not a whole number of " + std::to_string(channels) +
                                "-channel frames");
  frames_ = static_cast<int>(data_.size() / static_cast<size_t>(channels));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
  // Opening at the end makes tellg() give the file size. An empty file passes the read with no
  // bytes and is then refused by ParseWav.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot read WAV " + file.string() + ": cannot open the file");
  // One read of the whole file (the sounds load at boot).
  const std::streamoff size = in.tellg();
  std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    throw std::runtime_error("cannot read WAV " + file.string() + ": the file could not be read");
  return ParseWav(bytes, file.string());
}

std::shared_ptr<AudioClip> AudioClip::ParseWav(std::span<const uint8_t> bytes,
                                               const std::string& name) {
  auto fail = [&](const std::string& why) -> std::runtime_error {
    return std::runtime_error("cannot read WAV " + name + ": " + why);
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    throw fail("not a RIFF/WAVE file");
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool haveFormat = false;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  // Walks the chunks in whatever order they come; unknown ones are skipped, and fewer than 8
  // trailing bytes are ignored.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint8_t* chunk = bytes.data() + at;
    const size_t size = U32(chunk + 4);
    // The loop condition guarantees at + 8 <= bytes.size(), so this subtraction cannot wrap, and a
    // huge chunk size cannot overflow a sum.
    if (size > bytes.size() - at - 8) throw fail("a chunk runs past the end of the file");
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) throw fail("the format chunk is too short");
      haveFormat = true;
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = U32(chunk + 12);
      bits = U16(chunk + 22);
      // The extensible layout keeps the real format code in the first two bytes of its sub-format
      // field, 24 bytes into the chunk body. A shorter chunk keeps 0xFFFE and is refused below as
      // unsupported.
      if (format == kFormatExtensible && size >= 40) format = U16(chunk + 8 + 24);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = size;
    }
    // A 5-byte chunk moves on by 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);  // chunks are padded to an even size
  }
  if (!haveFormat) throw fail("no format chunk");
  if (!data) throw fail("no data chunk");
  if (channels == 0) throw fail("the format chunk gives 0 channels");
  const bool pcm16 = format == kFormatPcm && bits == 16;
  const bool float32 = format == kFormatFloat && bits == 32;
  if (!pcm16 && !float32)
    throw fail("unsupported sample format " + std::to_string(format) + " with " +
               std::to_string(bits) + " bits (16-bit PCM or 32-bit float only)");
  // Only 16 or 32 bits get this far, so width is 2 or 4 and never zero. Bytes short of a whole
  // sample are dropped.
  const size_t width = bits / 8, count = dataSize / width;
  if (count > kMaxSamples) throw fail("longer than a clip may be");
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = data + i * width;
    if (pcm16) {
      // Maps -32768 to exactly -1 and 32767 to just under 1.
      samples[i] = static_cast<int16_t>(U16(p)) / 32768.f;
    } else {
      const uint32_t u = U32(p);
      std::memcpy(&samples[i], &u, sizeof(float));
      if (!std::isfinite(samples[i]))
        samples[i] = 0.f;  // one NaN would poison every filter after it
    }
  }
  // Drops an incomplete last frame, which the constructor would reject: 7 stereo samples become 6.
  samples.resize(count - count % channels);
  try {
    // More than 8 channels or a rate of 0 is caught by the constructor, as is a rate above the int
    // range, which turns negative in the cast.
    return std::make_shared<AudioClip>(std::move(samples), channels, static_cast<int>(rate));
  } catch (const std::invalid_argument& e) {
    throw fail(e.what());
  }
}

namespace {

std::shared_ptr<Asset> LoadWavAsset(const std::string& assetPath,
                                    const std::filesystem::path& file) {
  try {
    return AudioClip::LoadWav(file);
  } catch (const std::runtime_error& e) {
    throw LoadError(assetPath, "", "", e.what());
  }
}

ENGINE_AT_STARTUP(RegisterAssetLoader(".wav", &LoadWavAsset));

}  // namespace

}  // namespace engine
