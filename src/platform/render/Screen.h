// Screen: the size of the game's surface in pixels and its safe area, set by the backend.
#pragma once

#include "platform/math/Math.h"
#include "platform/math/Rect.h"

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 540;  // a phone's portrait shape
  static constexpr int kDefaultHeight = 960;

  static int width();
  static int height();
  static float dpi();
  // The part of the screen not covered by notches and rounded corners.
  static Rect safeArea();
  // Grows whenever the size or the safe area changes (the UI re-lays out on it).
  static uint64_t version();

  // Set by the window or the headless backend; the safe area resets to the full screen.
  static void SetSize(int width, int height, float dpi = 160.f);
  static void SetSafeArea(const Rect& area);
};

}  // namespace engine
