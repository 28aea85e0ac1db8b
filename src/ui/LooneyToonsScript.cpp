#include "ui/LooneyToonsScript.h"

#include "core/events/EventRunner.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"

#include <cmath>

using Veltrane::Managers::Events::EventRunner;

namespace {
float ScreenDiagonal() {
  return std::hypot(static_cast<float>(engine::Screen::width()),
                    static_cast<float>(engine::Screen::height()));
}
}  // namespace

void LooneyToonsScript::Awake() {
  engine::RectTransform& rect =
      engine::Required(looneyToonsTransition, *this, "looneyToonsTransition");
  _ltTransitionWidth = rect.sizeDelta().x;
  if (closedAtStart) rect.SetSizeDelta({0.f, rect.sizeDelta().y});
  createdOpenWidth_ = _ltTransitionWidth;
  createdDiagonal_ = ScreenDiagonal();
  screenVersion_ = engine::Screen::version();
}

void LooneyToonsScript::LateUpdate() {
  if (engine::Screen::version() == screenVersion_) return;
  screenVersion_ = engine::Screen::version();
  FollowScreen();
}

void LooneyToonsScript::FollowScreen() {
  const float diagonal = ScreenDiagonal();
  if (createdDiagonal_ <= 0.f || diagonal <= 0.f || !looneyToonsTransition) return;
  const float before = _ltTransitionWidth;
  _ltTransitionWidth = createdOpenWidth_ * diagonal / createdDiagonal_;
  engine::RectTransform& rect = *looneyToonsTransition;
  if (_currentTransitionTween.IsActive()) {
    // A closing goes on to 0 as it was; an opening is aimed at the new width for its remaining
    // time.
    if (opening_)
      OpenTheCircle(_currentTransitionTween.Duration() - _currentTransitionTween.Elapsed());
  } else if (rect.sizeDelta().x == before && before > 0.f) {
    rect.SetSizeDelta({_ltTransitionWidth, rect.sizeDelta().y});
  }
}

void LooneyToonsScript::CloseTheCircle(float appearTime, bool finishGame) {
  _currentTransitionTween.Kill(false);
  opening_ = false;
  _currentTransitionTween = TweenWidth(0.f, appearTime).OnComplete([finishGame] {
    if (finishGame)
      EventRunner::LevelFinish();
    else
      EventRunner::LevelRestart();
  });
}

void LooneyToonsScript::OpenTheCircle(float disappearTime) {
  _currentTransitionTween.Kill(false);
  opening_ = true;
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
