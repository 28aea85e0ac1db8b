// Fits its object's rectangle to the screen's safe area (away from notches and rounded corners)
// once, when it first becomes active.
#pragma once

#include "platform/math/Math.h"
#include "platform/math/Rect.h"
#include "platform/object/Behaviour.h"
#include "platform/ui/RectTransform.h"

class SafeArea : public engine::Behaviour {
 public:
  template <class F>
  static void Describe(F&) {}

  void Awake() override;

  engine::Vector2 minAnchorValue() const { return minAnchor; }
  engine::Vector2 maxAnchorValue() const { return maxAnchor; }

 private:
  engine::RectTransform* rectTransform = nullptr;
  engine::Rect safeArea;
  engine::Vector2 minAnchor{0, 0};
  engine::Vector2 maxAnchor{1, 1};
};
