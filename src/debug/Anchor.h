// The nine screen anchors of the debug overlay, and the layout point each one stands for.
#pragma once

#include "platform/math/Math.h"

enum class Anchors {
  TopLeft,
  TopMid,
  TopRight,
  MidLeft,
  Middle,
  MidRight,
  BottomLeft,
  BottomMid,
  BottomRight
};

// Anchor minimum, anchor maximum and pivot of a widget's layout rectangle, in the parent's
// normalised units (0 is left or bottom, 1 is right or top).
struct Anchor {
  engine::Vector2 min{0, 0};
  engine::Vector2 max{0, 0};
  engine::Vector2 pivot{0, 0};
};
