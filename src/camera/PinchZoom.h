// Zooms the board camera with a two-finger pinch by changing its lens's orthographic size. The zoom
// works as a rate: fingers held wider apart than at the start keep zooming in on every frame a
// finger moves, fingers held closer keep zooming out, always within minOrthoSize..maxOrthoSize.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

namespace engine {
class VirtualCamera;
}
class MoveCam;
class TileDetector;

class PinchZoom : public engine::Behaviour {
 public:
  float zoomSpeed = 0.1f;
  float minOrthoSize = 1.f;
  float maxOrthoSize = 5.f;
  float initialPinchDistance = 0.f;  // screen pixels between the touches when the pinch began
  engine::Ref<engine::VirtualCamera> virtualCamera;  // on the same object
  engine::Ref<MoveCam> moveCam;                      // set in the level data
  engine::Ref<TileDetector> tileDetector;            // on the same object

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(PinchZoom, zoomSpeed));
    f(ENGINE_FIELD(PinchZoom, minOrthoSize));
    f(ENGINE_FIELD(PinchZoom, maxOrthoSize));
    f(ENGINE_FIELD(PinchZoom, moveCam));
  }

  void Awake() override;
  void Update() override;
};
