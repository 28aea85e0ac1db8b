// Input state for one frame: the primary pointer and the touch list, fed by a backend or a test.
// Events queued between frames are applied when the frame begins.
#pragma once

#include "platform/math/Math.h"

#include <bitset>
#include <cstdint>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Keyboard keys a desktop build reads (developer aids; a phone has none of them).
enum class Key : uint8_t { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12 };
inline constexpr int kKeyCount = static_cast<int>(Key::F12) + 1;

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};  // screen pixels, origin bottom-left
  Vector2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // --- what the game reads ---
  bool GetPointerDown() const { return pressedThisFrame_; }  // pressed during this frame
  bool GetPointer() const { return held_; }                  // held now
  bool GetPointerUp() const { return releasedThisFrame_; }   // released during this frame
  Vector2 pointerPosition() const { return pointerPosition_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetBackKeyDown() const { return backThisFrame_; }
  // Pressed during this frame (a key held down repeats nothing).
  bool GetKeyDown(Key key) const { return keysThisFrame_.test(static_cast<size_t>(key)); }
  // Set by the UI when the current press started over a UI element (the world ignores it).
  bool pointerOverUI() const { return pointerOverUI_; }
  void SetPointerOverUI(bool over) { pointerOverUI_ = over; }

  // --- what a backend or a test feeds (applied at the next BeginFrame) ---
  void QueuePointerDown(Vector2 position);
  void QueuePointerMove(Vector2 position);
  void QueuePointerUp(Vector2 position);
  void QueueTouch(int fingerId, Vector2 position, TouchPhase phase);
  void QueueBackKey() { backQueued_ = true; }
  void QueueKeyDown(Key key) { keysQueued_.set(static_cast<size_t>(key)); }

  // Applies queued events; the engine calls it first thing each frame.
  void BeginFrame();

 private:
  struct PointerEvent {
    enum Kind { Down, Move, Up } kind;
    Vector2 position;
  };
  struct TouchEvent {
    int fingerId;
    Vector2 position;
    TouchPhase phase;
  };
  std::vector<PointerEvent> pointerQueue_;
  std::vector<TouchEvent> touchQueue_;
  std::vector<Touch> touches_;
  Vector2 pointerPosition_{0, 0};
  bool held_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  bool backQueued_ = false;
  bool backThisFrame_ = false;
  std::bitset<kKeyCount> keysQueued_;
  std::bitset<kKeyCount> keysThisFrame_;
  bool pointerOverUI_ = false;
};

}  // namespace engine
