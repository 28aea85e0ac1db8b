// SdlInput: turns window events into the engine's input — the mouse as the primary pointer and
// touch 0, screen touches as touches, Ctrl- or right-drag as a two-finger pinch, Esc as back, and
// the function keys.
#pragma once

#include "platform/math/Math.h"

union SDL_Event;

namespace engine {

class Input;

class SdlInput {
 public:
  // Half the distance between the two emulated fingers when a pinch starts, in pixels.
  static constexpr float kPinchStartOffset = 60.f;
  static constexpr float kPinchMinOffset = 4.f;
  static constexpr int kPinchSecondFinger = 1;

  // `pixelsPerPoint`: drawable pixels per window unit (HiDPI); `drawableHeight` flips Y.
  void Handle(const SDL_Event& event, Input& input, float pixelsPerPoint, int drawableHeight,
              int drawableWidth);

  // Engine coordinates (pixels, origin bottom-left) of a window position (top-left origin).
  static Vector2 ToScreen(float x, float y, float pixelsPerPoint, int drawableHeight);

 private:
  void PointerDown(Input& input, Vector2 p, bool pinch);
  void PointerMove(Input& input, Vector2 p);
  void PointerUp(Input& input, Vector2 p);
  void PinchTouches(Input& input, Vector2 p, int phase);

  bool mouseHeld_ = false;
  bool pinching_ = false;
  Vector2 pressPoint_{0, 0};
  long long fingerIds_[10] = {};  // SDL finger id per touch slot; 0: free
  bool fingerUsed_[10] = {};
};

}  // namespace engine
