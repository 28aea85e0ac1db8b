// The audio asset: one AudioData per AudioID, in AudioID order.
#pragma once

#include "platform/data/TypeRegistry.h"
#include "services/AudioData.h"

#include <vector>

namespace Veltrane::Managers::Audio {

class ScriptableAudio : public engine::DataAsset {
 public:
  std::vector<Veltrane::Managers::Audio::AudioData> audioData;

  std::vector<Veltrane::Managers::Audio::AudioData>& AudioData() { return audioData; }

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ScriptableAudio, audioData));
  }
};

}  // namespace Veltrane::Managers::Audio
