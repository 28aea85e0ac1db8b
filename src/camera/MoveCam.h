// Pans the board camera with a one-finger drag. A press turns into a pan only after the pointer has
// travelled `touchMoveThreshold` pixels, so short taps still reach the tile detector; while a pan
// (or a pinch, `ZOOM`) is under way taps are off, and they come back 0.2 s after each release.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

namespace engine {
class VirtualCamera;
}
class TileDetector;

class MoveCam : public engine::Behaviour {
 public:
  // Pause between a release and taps being accepted again.
  static constexpr float kClickBackDelay = 0.2f;

  float moveSpeed = 5.f;
  float touchMoveThreshold = 80.f;  // screen pixels; fixed, not read from level data
  bool allowMouseButtonInput = true;
  engine::Ref<engine::VirtualCamera> virtualCamera;  // on the same object
  engine::Vector2 lastTouchPos{0, 0};
  bool isMoving = false;
  bool ZOOM = false;                       // a pinch is under way; written by PinchZoom
  engine::Ref<TileDetector> tileDetector;  // on the same object

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(MoveCam, moveSpeed));
    f(ENGINE_FIELD(MoveCam, allowMouseButtonInput));
  }

  void Awake() override;
  void Update() override;

  // Sets the detector's `canclick` back on after kClickBackDelay of game time; skipped when this
  // behaviour or the detector is gone by then. Shared with PinchZoom.
  void ScheduleClickBack();

 private:
  void Pan(const engine::Vector2& pointer, const engine::Vector2& travel);
};
