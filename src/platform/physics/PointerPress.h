// PointerPress: turns a press of the primary pointer into Behaviour::OnPointerPress on the object
// whose collider is under it. The press casts from the main camera through the pointer on the
// default ray-cast layers; presses that the UI took (Input::pointerOverUI) never reach the world.
#pragma once

#include "platform/app/System.h"

namespace engine {

class Engine;
class GameObject;

class PointerPress final : public System {
 public:
  // After the UI event system (which marks presses over UI) in the input phase.
  static constexpr SystemOrder kOrder = SystemOrder::PointerPress;

  explicit PointerPress(Engine& engine) : engine_(engine) {}
  void OnInput() override;

  // The object a press at this frame's pointer position would reach, or nullptr.
  static GameObject* ObjectUnderPointer();

 private:
  Engine& engine_;
};

}  // namespace engine
