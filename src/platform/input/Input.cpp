/*
 * Turns events queued between frames into one steady picture of the pointer, touches and keys. The
 * Queue methods only store events; BeginFrame replays them in arrival order, sets the per-frame
 * flags and empties the queues, so what the game reads stays fixed until the next call.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace engine {

void Input::QueuePointerDown(Vector2 p) {
  pointerQueue_.push_back({PointerEvent::Down, p});
}
void Input::QueuePointerMove(Vector2 p) {
  pointerQueue_.push_back({PointerEvent::Move, p});
}
void Input::QueuePointerUp(Vector2 p) {
  pointerQueue_.push_back({PointerEvent::Up, p});
}
void Input::QueueTouch(int id, Vector2 p, TouchPhase phase) {
  touchQueue_.push_back({id, p, phase});
}

void Input::BeginFrame() {
  pressedThisFrame_ = releasedThisFrame_ = false;
  // A press and release inside one frame still count as both, so quick taps are never lost.
  for (const PointerEvent& e : pointerQueue_) {
    pointerPosition_ = e.position;
    // A second Down while held, or an Up with no press, moves the position but raises no flag.
    if (e.kind == PointerEvent::Down && !held_) {
      held_ = true;
      pressedThisFrame_ = true;
    } else if (e.kind == PointerEvent::Up && held_) {
      held_ = false;
      releasedThisFrame_ = true;
    }
  }
  pointerQueue_.clear();
  // The flag outlives the release by one frame, so code handling GetPointerUp can still tell that
  // the press began over the UI.
  if (!held_ && !releasedThisFrame_) pointerOverUI_ = false;

  // Touches that ended last frame leave the list; the rest turn stationary until they move.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended ||
                                         t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  for (const TouchEvent& e : touchQueue_) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == e.fingerId; });
    if (it == touches_.end()) {
      // An end for a finger not in the list has nothing to finish, so it must not create a touch.
      if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) continue;
      touches_.push_back({e.fingerId, e.position, {0, 0}, TouchPhase::Began});
      continue;
    }
    // Deltas add up over the frame: x going 10, 13, 18 gives 3 + 5 = 8.
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    if (it->phase == TouchPhase::Began && e.phase == TouchPhase::Moved) continue;  // keep Began
    it->phase = e.phase == TouchPhase::Stationary ? it->phase : e.phase;
  }
  touchQueue_.clear();
  // Hand over, then clear, so a key press shows for exactly one frame.
  backThisFrame_ = backQueued_;
  backQueued_ = false;
  keysThisFrame_ = keysQueued_;
  keysQueued_.reset();
}

}  // namespace engine
