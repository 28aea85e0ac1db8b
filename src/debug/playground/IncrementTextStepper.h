// A playground button's target: each Next() counts an IncrementText on from where the last count
// ended to `step` further.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "ui/IncrementText.h"

namespace Veltrane::Debug {

class IncrementTextStepper : public engine::Behaviour {
 public:
  engine::Ref<IncrementText> counter;
  float step = 250.f;
  float value = 0.f;  // where the last count ends

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(IncrementTextStepper, counter));
    f(ENGINE_FIELD(IncrementTextStepper, step));
    f(ENGINE_FIELD(IncrementTextStepper, value));
    f.Method(ENGINE_METHOD(IncrementTextStepper, Next));
    f.Method(ENGINE_METHOD(IncrementTextStepper, Reset));
  }

  void Next();
  // Counts back down to 0.
  void Reset();
};

}  // namespace Veltrane::Debug
