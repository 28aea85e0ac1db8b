// Frames the board and keeps the board camera on it. At the start, and again whenever the screen
// changes size, it fits the whole board below the HUD (`frameBoard`); from there the pinch zooms
// in down to `closestOrthoSize` and never out beyond the framing, and a pan never takes the view
// off the board, so a board that fits the screen at its framing stays put. It also sets the pan's
// speed every frame so that the board follows the finger one to one at any zoom.
//
// Sits on the board's virtual camera beside MoveCam and PinchZoom, after them in the frame: they
// move the camera in Update, this clamps in LateUpdate, before the real camera takes the pose.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine
class MoveCam;
class PinchZoom;

class BoardView : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> board;  // its children (the tiles) bound the view
  float tileRadius = 0.6f;               // centre to corner of a tile
  float margin = 0.3f;                   // free space kept round the board, world units
  float closestOrthoSize = 3.f;          // how far the pinch may zoom in; also the widest
                                         // framing of a small board
  float hudShare = 0.16f;                // of the screen's height, at the top, kept clear
  float distance = 10.f;                 // from the camera to the board's centre
  bool frameBoard = true;                // fit the board; else keep the pose the level gives

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(BoardView, board));
    f(ENGINE_FIELD(BoardView, tileRadius));
    f(ENGINE_FIELD(BoardView, margin));
    f(ENGINE_FIELD(BoardView, closestOrthoSize));
    f(ENGINE_FIELD(BoardView, hudShare));
    f(ENGINE_FIELD(BoardView, distance));
    f(ENGINE_FIELD(BoardView, frameBoard));
  }

  // A rectangle in the camera's view plane: along its right axis (x) and its up axis (y).
  struct Rect {
    engine::Vector2 min{0, 0}, max{0, 0};
    engine::Vector2 Centre() const { return (min + max) * 0.5f; }
    engine::Vector2 Half() const { return (max - min) * 0.5f; }
  };

  // The board with its margin, in the view plane.
  const Rect& boardRect() const { return board_; }
  // The orthographic size that shows all of it on the current screen: the pinch's far end.
  float FitOrthoSize() const;

  void Start() override;
  void LateUpdate() override;

 private:
  void Measure();
  void Frame();
  // What the view may show: the board with its margin, and the framing.
  Rect Region() const;
  engine::Vector2 InPlane(const engine::Vector3& world) const;
  static float Aspect();

  engine::Ref<engine::VirtualCamera> camera_;
  engine::Ref<MoveCam> moveCam_;
  engine::Ref<PinchZoom> pinchZoom_;
  Rect board_;
  engine::Vector2 homeCentre_{0, 0};  // the framing the level gave, in the view plane
  float homeSize_ = 0;
  float boardDepth_ = 0;                    // the board's centre along the view direction
  int screenWidth_ = 0, screenHeight_ = 0;  // at the last framing
  bool measured_ = false;
};
