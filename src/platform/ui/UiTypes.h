// Small value types shared by the UI components: alignment anchors and paddings.
#pragma once

#include "platform/data/Fields.h"

#include <cstdint>

namespace engine {

// Where content sits inside a rectangle (text alignment, layout groups' child alignment).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
            LowerLeft, LowerCenter, LowerRight)

// The normalised point of an anchor: x 0/0.5/1 for left/centre/right, y 0/0.5/1 for
// lower/middle/upper.
inline Vector2 AnchorPoint(TextAnchor a) {
  const int i = static_cast<int>(a);
  if (i < 0 || i > 8) return {0, 0};
  return {static_cast<float>(i % 3) * 0.5f, 1.f - static_cast<float>(i / 3) * 0.5f};
}

// Inner margins of a rectangle in pixels.
struct RectOffset {
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  int32_t horizontal() const { return left + right; }
  int32_t vertical() const { return top + bottom; }
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(RectOffset, left));
    f(ENGINE_FIELD(RectOffset, right));
    f(ENGINE_FIELD(RectOffset, top));
    f(ENGINE_FIELD(RectOffset, bottom));
  }
};

enum class Axis { Horizontal, Vertical };
ENGINE_ENUM(Axis, Horizontal, Vertical)

}  // namespace engine
