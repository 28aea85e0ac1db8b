// FPSText: shows a smoothed frame rate in a label, every frame.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"

namespace Veltrane::Utility {

class FPSText : public engine::Behaviour {
 public:
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(FPSText, fpsText));
    f(ENGINE_FIELD(FPSText, deltaTime));
  }

  // Eases deltaTime a tenth of the way to this frame's scaled frame time and shows
  // ceil(1 / deltaTime). While deltaTime is 0 (no frame time seen yet, say at time scale 0
  // from the start) there is no rate to show and the label keeps its text.
  void Update() override;

  engine::Ref<engine::Text> fpsText;
  float deltaTime = 0.f;  // smoothed frame time in seconds
};

}  // namespace Veltrane::Utility
