// Setters of one edge offset of a layout rectangle, keeping the other component of that offset.
#pragma once

#include "platform/ui/RectTransform.h"

class RectTransformExtensions {
 public:
  static void SetLeft(engine::RectTransform& rt, float left) {
    rt.SetOffsetMin({left, rt.offsetMin().y});
  }
  static void SetRight(engine::RectTransform& rt, float right) {
    rt.SetOffsetMax({-right, rt.offsetMax().y});
  }
  static void SetTop(engine::RectTransform& rt, float top) {
    rt.SetOffsetMax({rt.offsetMax().x, -top});
  }
  static void SetBottom(engine::RectTransform& rt, float bottom) {
    rt.SetOffsetMin({rt.offsetMin().x, bottom});
  }
};
