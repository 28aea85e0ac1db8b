// Button feedback: a short punch of the button's scale on each click, in real time, so it also
// plays while the game is paused.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/tween/Tween.h"

class ZkButton : public engine::Behaviour {
 public:
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ZkButton, punch));
    f(ENGINE_FIELD(ZkButton, duration));
    f(ENGINE_FIELD(ZkButton, vibrato));
    f.Method(ENGINE_METHOD(ZkButton, OnClick));
  }

  // Bound to the button's click.
  void OnClick() { Punch(); }

 private:
  // A running punch first jumps to its end (the normal scale), so the scale never drifts.
  void Punch();

  float punch = 0.1f;
  float duration = 0.3f;
  int vibrato = 6;
  engine::Tween punchTween;
};
