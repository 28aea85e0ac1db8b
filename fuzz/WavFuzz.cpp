// Fuzz target: any bytes as a WAV file must give a clip or a clear error, never a crash.
#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    auto clip = engine::AudioClip::ParseWav({data, size}, "fuzz.wav");
    if (clip->samples() * clip->channels() != static_cast<int>(clip->data().size()))
      __builtin_trap();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
