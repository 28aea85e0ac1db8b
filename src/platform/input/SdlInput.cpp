/*
 * Translates SDL window events into the pointer, touch and key events that Input queues. Handle
 * converts positions to engine pixels, then sends mouse events through PointerDown, PointerMove
 * and PointerUp, which share the press state, and finger events through a table of ten slots. A
 * mouse drag also produces touch 0, or two touches when it is a pinch, so touch code works without
 * a touch screen.
 */
#include "platform/input/SdlInput.h"

#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

// With 2 pixels per point and a drawable 1600 high, window point (50, 100) becomes (100, 1400).
Vector2 SdlInput::ToScreen(float x, float y, float pixelsPerPoint, int drawableHeight) {
  return {x * pixelsPerPoint, static_cast<float>(drawableHeight) - y * pixelsPerPoint};
}

void SdlInput::PinchTouches(Input& input, Vector2 p, int phase) {
  // Two fingers on a level line, mirrored about the press point; dragging right or up spreads
  // them, left or down brings them together (never past each other).
  const Vector2 drag = p - pressPoint_;
  // A drag of (30, 10) gives 60 + 30 + 10 = 100, so the fingers sit 100 pixels either side of the
  // press point. A drag of (-80, 0) would give -20 and is held at 4, which keeps the fingers from
  // swapping sides.
  const float half = std::max(kPinchMinOffset, kPinchStartOffset + drag.x + drag.y);
  const auto ph = static_cast<TouchPhase>(phase);
  input.QueueTouch(0, pressPoint_ + Vector2(half, 0), ph);
  input.QueueTouch(kPinchSecondFinger, pressPoint_ - Vector2(half, 0), ph);
}

void SdlInput::PointerDown(Input& input, Vector2 p, bool pinch) {
  mouseHeld_ = true;
  pinching_ = pinch;
  // Must be set before PinchTouches runs, since the fingers are placed around it.
  pressPoint_ = p;
  input.QueuePointerDown(p);
  if (pinch)
    PinchTouches(input, p, static_cast<int>(TouchPhase::Began));
  else
    input.QueueTouch(0, p, TouchPhase::Began);
}

void SdlInput::PointerMove(Input& input, Vector2 p) {
  input.QueuePointerMove(p);
  // Hovering moves the pointer but makes no touch, as a finger cannot hover.
  if (!mouseHeld_) return;
  if (pinching_)
    PinchTouches(input, p, static_cast<int>(TouchPhase::Moved));
  else
    input.QueueTouch(0, p, TouchPhase::Moved);
}

void SdlInput::PointerUp(Input& input, Vector2 p) {
  if (!mouseHeld_) return;
  input.QueuePointerUp(p);
  // Ends the same touches the press began, so `pinching_` may be reset only afterwards; otherwise
  // the second finger would stay in the list.
  if (pinching_)
    PinchTouches(input, p, static_cast<int>(TouchPhase::Ended));
  else
    input.QueueTouch(0, p, TouchPhase::Ended);
  mouseHeld_ = false;
  pinching_ = false;
}

void SdlInput::Handle(const SDL_Event& e, Input& input, float ppp, int drawableHeight,
                      int drawableWidth) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      // SDL also reports touches as mouse events under this id. The finger cases below handle
      // them, so taking both would count each touch twice. A second button during a press is
      // ignored, so the press point and pinch mode stay as they were.
      if (e.button.which == SDL_TOUCH_MOUSEID || mouseHeld_) break;
      const bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
      if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT)
        PointerDown(input,
                    ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), ppp,
                             drawableHeight),
                    ctrl || e.button.button == SDL_BUTTON_RIGHT);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      PointerMove(input, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                                  ppp, drawableHeight));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      PointerUp(input, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), ppp,
                                drawableHeight));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch coordinates are normalised to the window, top-left origin.
      const Vector2 p(e.tfinger.x * static_cast<float>(drawableWidth),
                      (1.f - e.tfinger.y) * static_cast<float>(drawableHeight));
      int slot = -1;
      // Check the used flag as well as the id, because a freed slot keeps its old id.
      for (int i = 0; i < 10; ++i)
        if (fingerUsed_[i] && fingerIds_[i] == e.tfinger.fingerId) slot = i;
      if (e.type == SDL_FINGERDOWN && slot < 0) {
        // The lowest free slot becomes the engine's finger id, and slot 0 also drives the primary
        // pointer. If fingers 0 and 1 are down and 0 lifts, the next finger to land takes slot 0
        // and becomes the pointer.
        for (int i = 0; i < 10 && slot < 0; ++i)
          if (!fingerUsed_[i]) slot = i;
        if (slot < 0) break;  // more fingers than we track
        fingerUsed_[slot] = true;
        fingerIds_[slot] = e.tfinger.fingerId;
        input.QueueTouch(slot, p, TouchPhase::Began);
        if (slot == 0) input.QueuePointerDown(p);
      } else if (slot >= 0 && e.type == SDL_FINGERMOTION) {
        input.QueueTouch(slot, p, TouchPhase::Moved);
        if (slot == 0) input.QueuePointerMove(p);
      } else if (slot >= 0 && e.type == SDL_FINGERUP) {
        input.QueueTouch(slot, p, TouchPhase::Ended);
        if (slot == 0) input.QueuePointerUp(p);
        fingerUsed_[slot] = false;
      }
      break;
    }
    // Auto-repeat is skipped so a held key counts once. The function key cast needs Key to keep
    // SDL's order: SDLK_F3 - SDLK_F1 is 2, which is Key::F3.
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE) input.QueueBackKey();
      // SDL numbers the function keys one after another.
      if (e.key.keysym.sym >= SDLK_F1 && e.key.keysym.sym <= SDLK_F12)
        input.QueueKeyDown(static_cast<Key>(e.key.keysym.sym - SDLK_F1));
      break;
    default:
      break;
  }
}

}  // namespace engine
