#include "ui/LooneyToonsScript.h"

#include "core/events/EventRunner.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/tween/Tweens.h"

using Veltrane::Managers::Events::EventRunner;

void LooneyToonsScript::Awake() {
  _ltTransitionWidth =
      engine::Required(looneyToonsTransition, *this, "looneyToonsTransition").sizeDelta().x;
}

void LooneyToonsScript::CloseTheCircle(float appearTime, bool finishGame) {
  _currentTransitionTween.Kill(false);
  _currentTransitionTween = TweenWidth(0.f, appearTime).OnComplete([finishGame] {
    if (finishGame)
      EventRunner::LevelFinish();
    else
      EventRunner::LevelRestart();
  });
}

void LooneyToonsScript::OpenTheCircle(float disappearTime) {
  _currentTransitionTween.Kill(false);
  _currentTransitionTween = TweenWidth(_ltTransitionWidth, disappearTime);
}

engine::Tween LooneyToonsScript::TweenWidth(float to, float duration) {
  engine::RectTransform* rect = looneyToonsTransition.get();
  return engine::tween::To(
             rect, [rect] { return rect->sizeDelta().x; },
             [rect](float w) {
               rect->SetSizeDelta({w, rect->sizeDelta().y});
             },
             to, duration)
      .SetUpdate(true);
}

ENGINE_REGISTER(LooneyToonsScript);
