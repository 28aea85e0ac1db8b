/*
 * Reads the pointer once per frame and handles press, hold and release as exclusive branches.
 * lastTouchPos is the press point until the threshold is reached and the previous pan frame's
 * pointer afterwards; isMoving tells the two meanings apart. Starting a pan clears the detector's
 * canclick, and a delayed callback sets it again after the release.
 */
#include "camera/MoveCam.h"

#include "core/utility/Delayer.h"
#include "gameplay/hex/TileDetector.h"
#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"
#include "platform/vcam/VirtualCamera.h"

#include <glm/geometric.hpp>

void MoveCam::Awake() {
  virtualCamera = GetComponent<engine::VirtualCamera>();
  tileDetector = GetComponent<TileDetector>();
}

void MoveCam::Update() {
  // Returns before any branch, so a press, drag or release during a pinch leaves lastTouchPos and
  // isMoving as they were.
  if (ZOOM || !allowMouseButtonInput) return;
  const engine::Input& input = engine::Engine::Current().input();
  const engine::Vector2 pointer = input.pointerPosition();

  if (input.GetPointerDown()) {
    lastTouchPos = pointer;
    isMoving = false;
  } else if (input.GetPointer()) {
    const engine::Vector2 travel = pointer - lastTouchPos;
    if (!isMoving) {
      // Until the threshold is met lastTouchPos stays at the press point, so travel keeps growing.
      if (glm::length(travel) < touchMoveThreshold) return;
      engine::log::Debug("HOWW");
      isMoving = true;
      engine::Required(tileDetector, *this, "tileDetector (no TileDetector on its object)")
          .canclick = false;
    }
    // The frame that reaches the threshold already pans by the whole travel since the press: a
    // drag of 90 pixels against a threshold of 80 moves by 90, not by 10.
    Pan(pointer, travel);
  } else if (input.GetPointerUp()) {
    // On every release, pan or not: taps come back 0.2 s after any release.
    ScheduleClickBack();
    isMoving = false;
  }
}

void MoveCam::Pan(const engine::Vector2& pointer, const engine::Vector2& travel) {
  engine::VirtualCamera& camera =
      engine::Required(virtualCamera, *this, "virtualCamera (no VirtualCamera on its object)");
  // Against the finger, so the board follows it.
  const float step = moveSpeed * engine::Time::deltaTime();
  // With moveSpeed 5 and a 0.02 s frame, step is 0.1, so 10 pixels to the right shift the camera 1
  // unit to its own left.
  camera.transform().Translate({-travel.x * step, -travel.y * step, 0.f}, engine::Space::Self);
  lastTouchPos = pointer;
}

void MoveCam::ScheduleClickBack() {
  // Copied so that the callback holds its own handle and does not read this object's field when it
  // fires.
  engine::Ref<TileDetector> detector = tileDetector;
  Veltrane::Utility::Delayer::Delay(kClickBackDelay, this, [detector] {
    if (TileDetector* d = detector.get()) d->canclick = true;
  });
}

ENGINE_REGISTER(MoveCam);
