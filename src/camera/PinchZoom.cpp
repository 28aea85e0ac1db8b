/*
 * Runs the pinch from the touch count: exactly two touches take over, and any other count hands
 * control back. While it lasts, ZOOM makes MoveCam's Update return early and canclick is held
 * false; at the end MoveCam's delayed restore is borrowed to allow taps again. The distance stored
 * when a finger begins is the reference for the zoom on later frames.
 */
#include "camera/PinchZoom.h"

#include "camera/MoveCam.h"
#include "gameplay/hex/TileDetector.h"
#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"
#include "platform/time/Time.h"
#include "platform/vcam/VirtualCamera.h"

#include <glm/geometric.hpp>

namespace {
bool Began(const engine::Touch& t) {
  return t.phase == engine::TouchPhase::Began;
}
bool Moved(const engine::Touch& t) {
  return t.phase == engine::TouchPhase::Moved;
}
}  // namespace

void PinchZoom::Awake() {
  virtualCamera = GetComponent<engine::VirtualCamera>();
  tileDetector = GetComponent<TileDetector>();
}

void PinchZoom::Update() {
  MoveCam& mover = engine::Required(moveCam, *this, "moveCam");
  const engine::Input& input = engine::Engine::Current().input();
  if (input.touchCount() != 2) {
    // Tested before the flag is cleared, so the restore is scheduled once, on the frame the pinch
    // ends, and not on every frame without two touches.
    if (mover.ZOOM) mover.ScheduleClickBack();
    mover.ZOOM = false;
    return;
  }

  mover.ZOOM = true;
  engine::Required(tileDetector, *this, "tileDetector (no TileDetector on its object)").canclick =
      false;

  const engine::Touch& a = input.GetTouch(0);
  const engine::Touch& b = input.GetTouch(1);
  const float distance = glm::distance(a.position, b.position);
  // Either finger beginning resets the reference, and that frame does not zoom.
  if (Began(a) || Began(b)) {
    initialPinchDistance = distance;
    // Kept while the fingers move, so the zoom is a rate: fingers held apart keep zooming in.
  } else if (Moved(a) || Moved(b)) {
    engine::VirtualCamera& camera =
        engine::Required(virtualCamera, *this, "virtualCamera (no VirtualCamera on its object)");
    // Fingers 100 pixels wider than at the start, with zoomSpeed 0.1 and a 0.02 s frame, take 0.2
    // off the size: 3 becomes 2.8, and a smaller size shows less of the board, larger.
    float size = camera.orthographicSize() -
                 (distance - initialPinchDistance) * zoomSpeed * engine::Time::deltaTime();
    // The minimum is checked first, so a set-up with the bounds crossed ends at the minimum.
    if (size < minOrthoSize)
      size = minOrthoSize;
    else if (size > maxOrthoSize)
      size = maxOrthoSize;
    camera.SetOrthographicSize(size);
  }
}

ENGINE_REGISTER(PinchZoom);
