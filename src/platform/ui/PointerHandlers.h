// Pointer events for UI elements: the data each event carries and the small interfaces a
// behaviour implements to receive presses, releases, clicks, drags and hovering from the event
// system. An event goes to the hit object or, when it has no such handler, its nearest ancestor
// that has one.
#pragma once

#include "platform/math/Math.h"
#include "platform/object/Ref.h"

namespace engine {

class GameObject;

// The pointer id of the mouse (or the primary pointer of a backend without touches).
inline constexpr int kMousePointerId = -1;

struct PointerEventData {
  int pointerId = kMousePointerId;
  Vector2 position{0, 0};                 // now, in screen pixels (origin bottom-left)
  Vector2 delta{0, 0};                    // since the previous event of this pointer
  Vector2 pressPosition{0, 0};            // where the press began
  Ref<GameObject> pointerCurrentRaycast;  // the topmost raycast target under the pointer now
  Ref<GameObject> pointerPressRaycast;    // the raycast target hit by the press
  Ref<GameObject> pointerPress;  // the object that received the press (or will get the click)
  Ref<GameObject> pointerDrag;   // the object that receives the drag
  bool dragging = false;
  bool eligibleForClick = false;
  // A press handler may clear it to start dragging on the first movement (sliders, sticks).
  bool useDragThreshold = true;
  float clickTime = 0;  // unscaled time of the last click
  int clickCount = 0;   // clicks in a row, each within kDoubleClickSeconds of the last
};

// A press must move this far (screen pixels) before a drag begins, unless the press handler
// clears useDragThreshold.
inline constexpr float kDragThresholdPixels = 10.f;
inline constexpr float kDoubleClickSeconds = 0.3f;

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
