// ZkDebuggerProgress: the debug overlay's progress bar, a slider with a title naming it.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>

class ZkDebuggerProgress : public engine::Behaviour {
 public:
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ZkDebuggerProgress, slider));
    f(ENGINE_FIELD(ZkDebuggerProgress, title));
  }

  // The maximum goes first so the value is not clamped by the previous one. The title reads
  // "<objectName> :" and shows only with `showTitle`; hidden, its text is left as it was.
  void Setup(const std::string& objectName, float maxValue, float value, bool showTitle);
  void SetValue(float value);
  void SetMaxValue(float maxValue);

  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> title;
};
