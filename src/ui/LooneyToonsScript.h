// The iris transition around every level reload: a full-screen graphic whose opening closes to
// nothing (then the reload event is raised) and opens again when the new level is in place.
// Only the width of the graphic is animated, in real time.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

class LooneyToonsScript : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> looneyToonsTransition;  // the graphic; its width is animated

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(LooneyToonsScript, looneyToonsTransition));
  }

  // Takes the open width: the graphic's width when the transition is created.
  void Awake() override;

  // Closes from the current width to 0 over `appearTime` real seconds, then raises LevelFinish
  // (`finishGame`) or LevelRestart.
  void CloseTheCircle(float appearTime, bool finishGame);
  // Opens from the current width back to the open width over `disappearTime` real seconds; a
  // close still running is called off without its event.
  void OpenTheCircle(float disappearTime);

  float openWidth() const { return _ltTransitionWidth; }
  const engine::Tween& currentTween() const { return _currentTransitionTween; }

 private:
  engine::Tween TweenWidth(float to, float duration);

  float _ltTransitionWidth = 0.f;
  engine::Tween _currentTransitionTween;
};
