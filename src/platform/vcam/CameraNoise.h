// CameraNoise: a smooth, seeded wobble of a virtual camera's position, in the camera's own axes.
// It runs on game time, so it stands still while the game is paused. The transform is never
// moved; only the state handed to the brain is.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"

#include <cstdint>

namespace engine {

class VirtualCamera;

class CameraNoise : public Behaviour {
 public:
  Vector3 amplitude{0.1f, 0.1f, 0.f};  // largest offset per local axis, world units
  float frequency = 1.f;               // wobbles per second, roughly
  float amplitudeGain = 1.f;           // scales every axis at once (0 silences the noise)
  float frequencyGain = 1.f;
  uint32_t seed = 0;  // cameras with different seeds wobble differently

  // The offset at game time t, in the camera's local axes; each axis stays within its amplitude.
  Vector3 OffsetAt(double t) const;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(CameraNoise, amplitude));
    f(ENGINE_FIELD(CameraNoise, frequency));
    f(ENGINE_FIELD(CameraNoise, amplitudeGain));
    f(ENGINE_FIELD(CameraNoise, frequencyGain));
    f(ENGINE_FIELD(CameraNoise, seed));
  }

 protected:
  void EngineEnable() override;
  void EngineDisable() override;
};

}  // namespace engine
