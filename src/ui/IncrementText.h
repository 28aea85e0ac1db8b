// A label that counts a number from one value to another in real time, between a fixed text
// before and after it.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

#include <string>

class IncrementText : public engine::Behaviour {
 public:
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(IncrementText, myText));
    f(ENGINE_FIELD(IncrementText, duration));
    f(ENGINE_FIELD(IncrementText, ease));
    f(ENGINE_FIELD(IncrementText, before));
    f(ENGINE_FIELD(IncrementText, after));
  }

  // Stops a running count where it is and counts from `from` to `to`.
  void SetValue(float from, float to);

 private:
  engine::Ref<engine::Text> myText;
  float duration = 0.f;
  engine::Ease ease = engine::Ease::Linear;
  std::string before;
  std::string after;
  engine::Tween incrementTween;
};
