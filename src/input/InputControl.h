// The base of the game's on-screen input surfaces: a full-screen UI element that turns presses,
// drags and releases into the bus events OnHoldStart, OnStationary and OnHoldFinish.
#pragma once

#include "platform/object/Behaviour.h"

namespace engine {
class Image;
}

namespace Veltrane::InputSystem {

class InputControl : public engine::Behaviour {
 public:
  // Takes the surface's own rectangle and image; the input manager calls it once at boot.
  virtual void Initialize() {}
  // Switches whether the surface receives presses at all.
  virtual void SetInput(bool enabled) { (void)enabled; }

 protected:
  // The image on the surface's own object, its hit area; a SetupError when there is none.
  engine::Image& SurfaceImage();
};

}  // namespace Veltrane::InputSystem
