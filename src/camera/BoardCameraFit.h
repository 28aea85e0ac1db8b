// Fits the board camera to the board and the screen: the orthographic size and the position in
// the view's plane that show the whole board (its road plate and the cars standing on it) below
// the HUD, at the camera's own angle, on whatever screen shape the game runs (taller phones, a
// resized window). Fits when it wakes and again whenever the screen's size or safe area changes.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

#include <cstdint>

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class BoardCameraFit : public engine::Behaviour {
 public:
  // The board's road plate: a unit box scaled to the board (its position and scale are the
  // level's board overrides).
  engine::Ref<engine::Transform> board;
  // The HUD across the top of the screen (in the safe area) and anything kept clear at the
  // bottom, in the HUD canvas's units: the pixels of its 540 x 960 layout, which the canvas scales
  // to the screen (a HiDPI phone draws the HUD, and keeps this much clear, two or three times
  // taller in screen pixels).
  float topReserve = 150.f;
  float bottomReserve = 0.f;
  float sideMargin = 0.15f;  // world units kept beside the board
  float endMargin = 0.35f;   // world units kept above and below it
  float carTop = 0.45f;      // the height of the cars' roofs above the ground plane
  float rim = 0.475f;        // the plate's border around the cells where cars stand
  float smallestSize = 6.f;  // a small board is not blown up past this size

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(BoardCameraFit, board));
    f(ENGINE_FIELD(BoardCameraFit, topReserve));
    f(ENGINE_FIELD(BoardCameraFit, bottomReserve));
    f(ENGINE_FIELD(BoardCameraFit, sideMargin));
    f(ENGINE_FIELD(BoardCameraFit, endMargin));
    f(ENGINE_FIELD(BoardCameraFit, carTop));
    f(ENGINE_FIELD(BoardCameraFit, rim));
    f(ENGINE_FIELD(BoardCameraFit, smallestSize));
  }

  void Awake() override;
  void LateUpdate() override;

  // Fits now, for the current screen.
  void Fit();

 private:
  // Screen pixels per unit of the HUD's canvas (1 without a menu, as a bare board runs).
  static float HudScale();

  uint64_t fittedVersion_ = 0;
};
