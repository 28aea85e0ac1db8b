// The background's colour sets: a shared data asset, and one set of it.
#pragma once

#include "platform/data/TypeRegistry.h"
#include "platform/math/Math.h"

#include <vector>

struct ColorBP {
  engine::Color blockColor;   // read by nothing
  engine::Color TopColor;     // the gradient's top
  engine::Color BottomColor;  // the gradient's bottom

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ColorBP, blockColor));
    f(ENGINE_FIELD(ColorBP, TopColor));
    f(ENGINE_FIELD(ColorBP, BottomColor));
  }
};

class ColorPalette : public engine::DataAsset {
 public:
  std::vector<ColorBP> colors;  // at least one set

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ColorPalette, colors));
  }
};
