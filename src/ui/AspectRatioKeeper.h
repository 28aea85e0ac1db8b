// Keeps a rectangle's height at its width divided by an aspect ratio, so a graphic whose width is
// animated (the iris) keeps its shape.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"

class AspectRatioKeeper : public engine::Behaviour {
 public:
  float aspectRatio = 1.f;  // width / height

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(AspectRatioKeeper, aspectRatio));
  }

  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
};
