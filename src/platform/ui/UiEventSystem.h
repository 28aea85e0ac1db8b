// UiEventSystem: turns the frame's pointer input into UI pointer events. For every press, drag
// and release, the topmost raycast target under the pointer (see UiSystem::Raycast) decides who
// receives pointer-down, begin-drag / drag / end-drag, pointer-up and click; hovering sends
// pointer-enter and pointer-exit. Touches are tracked by finger id, so several fingers drag
// independently; while no touch is down the primary pointer (the mouse) is used.
//
// A press that starts over the UI marks the input as over UI (Input::pointerOverUI) until it is
// released, so world press handling, which runs after this system, ignores it.
#pragma once

#include "platform/app/System.h"
#include "platform/ui/PointerHandlers.h"

#include <vector>

namespace engine {

class Engine;
class UiSystem;

class UiEventSystem final : public System {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::UiEvents;

  explicit UiEventSystem(Engine& engine);

  void OnInput() override;

  // The pointer's current event data (nullptr when the pointer is not tracked).
  const PointerEventData* pointer(int pointerId) const;
  // Whether the pointer is over a raycast target (as of its last event).
  bool IsPointerOverUI(int pointerId = kMousePointerId) const;

 private:
  struct PointerState {
    PointerEventData data;
    Ref<GameObject> hovered;  // the object that got the last pointer-enter
    bool down = false;
    bool startedOverUI = false;
    bool releasedThisFrame = false;
    bool seen = false;  // present in this frame's touch list
  };

  PointerState& StateFor(int pointerId);
  void ProcessTouches();
  void ProcessPrimaryPointer();
  void Press(PointerState& p, Vector2 position);
  void Move(PointerState& p, Vector2 position);
  void Release(PointerState& p, Vector2 position);
  GameObject* RaycastObject(Vector2 position);
  void SetHovered(PointerState& p, GameObject* over);

  Engine& engine_;
  std::vector<PointerState> pointers_;
};

}  // namespace engine
