// Fits its object's rectangle to the screen's safe area (away from notches and rounded corners)
// when it first becomes active, and again whenever the screen's size or safe area has changed
// since (a rotated phone, a resized window): a version number of the screen is compared once a
// frame, so an unchanged screen costs one comparison.
#pragma once

#include "platform/math/Math.h"
#include "platform/math/Rect.h"
#include "platform/object/Behaviour.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>

class SafeArea : public engine::Behaviour {
 public:
  template <class F>
  static void Describe(F&) {}

  void Awake() override;
  void OnEnable() override { FitIfChanged(); }
  // Before the frame's layout pass, so a changed screen is laid out once, already fitted.
  void LateUpdate() override { FitIfChanged(); }

  engine::Vector2 minAnchorValue() const { return minAnchor; }
  engine::Vector2 maxAnchorValue() const { return maxAnchor; }

 private:
  void FitIfChanged();
  void Fit();

  engine::RectTransform* rectTransform = nullptr;
  engine::Rect safeArea;
  engine::Vector2 minAnchor{0, 0};
  engine::Vector2 maxAnchor{1, 1};
  uint64_t fittedScreen_ = 0;  // the screen version the anchors were fitted to
};
