// The iris transition around every level reload: a full-screen graphic whose opening closes to
// nothing (then the reload event is raised) and opens again when the new level is in place.
// Only the width of the graphic is animated, in real time. The open width follows the shape of
// the canvas: the scene's width is for the canvas's reference layout (or, on a canvas that is not
// scaled, for the screen at creation) and grows and shrinks with the canvas's diagonal in its own
// units, so an open iris leaves no black edge on a taller phone or a resized window.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>

class LooneyToonsScript : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> looneyToonsTransition;  // the graphic; its width is animated
  // Closed from creation (the open width still taken from the scene), so the first level comes in
  // through the opening iris as every later one does.
  bool closedAtStart = false;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(LooneyToonsScript, looneyToonsTransition));
    f(ENGINE_FIELD(LooneyToonsScript, closedAtStart));
  }

  // Takes the open width: the graphic's width when the transition is created.
  void Awake() override;
  // After a change of the screen's size: a new open width, taken up at once by an open iris and by
  // a running opening.
  void LateUpdate() override;

  // Closes from the current width to 0 over `appearTime` real seconds, then raises LevelFinish
  // (`finishGame`) or LevelRestart.
  void CloseTheCircle(float appearTime, bool finishGame);
  // Opens from the current width back to the open width over `disappearTime` real seconds; a
  // close still running is called off without its event.
  void OpenTheCircle(float disappearTime);

  float openWidth() const { return _ltTransitionWidth; }
  const engine::Tween& currentTween() const { return _currentTransitionTween; }
  // Opened all the way and still: a player sees the whole screen. True without a graphic.
  bool fullyOpen() const {
    return !looneyToonsTransition || (!_currentTransitionTween.IsActive() &&
                                      looneyToonsTransition->sizeDelta().x >= _ltTransitionWidth);
  }

 private:
  engine::Tween TweenWidth(float to, float duration);
  void FollowScreen();

  float _ltTransitionWidth = 0.f;
  engine::Tween _currentTransitionTween;
  float createdOpenWidth_ = 0.f;  // the scene's open width
  float createdDiagonal_ = 0.f;   // the canvas diagonal it was made for, in canvas units
  uint64_t screenVersion_ = 0;
  bool opening_ = false;  // the running tween (if any) opens
};
