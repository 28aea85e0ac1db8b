#include "ui/LooneyToonsScript.h"

#include "core/events/EventRunner.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

#include <cmath>

using Veltrane::Managers::Events::EventRunner;

namespace {
// The diagonal of the canvas the iris is drawn on, in its units (screen pixels on a canvas that
// is not scaled): the width of the opening lives in those units.
float CanvasDiagonal(const engine::RectTransform& rect) {
  if (const engine::Canvas* canvas = rect.rootCanvas()) {
    const engine::Vector2 size = canvas->rectTransform().size();
    return std::hypot(size.x, size.y);
  }
  return std::hypot(static_cast<float>(engine::Screen::width()),
                    static_cast<float>(engine::Screen::height()));
}

// The diagonal the scene's open width was made for: the canvas's reference layout when the canvas
// scales with the screen (so a taller phone than the reference opens wider from the start), else
// the canvas as it is at creation.
float DesignDiagonal(const engine::RectTransform& rect) {
  const engine::Canvas* canvas = rect.rootCanvas();
  const engine::CanvasScaler* scaler = canvas ? canvas->scaler() : nullptr;
  if (scaler && scaler->uiScaleMode() == engine::UiScaleMode::ScaleWithScreenSize) {
    const engine::Vector2 reference = scaler->referenceResolution();
    return std::hypot(reference.x, reference.y);
  }
  return CanvasDiagonal(rect);
}
}  // namespace

void LooneyToonsScript::Awake() {
  engine::RectTransform& rect =
      engine::Required(looneyToonsTransition, *this, "looneyToonsTransition");
  _ltTransitionWidth = rect.sizeDelta().x;
  if (closedAtStart) rect.SetSizeDelta({0.f, rect.sizeDelta().y});
  createdOpenWidth_ = _ltTransitionWidth;
  createdDiagonal_ = DesignDiagonal(rect);
  screenVersion_ = engine::Screen::version();
  FollowScreen();
}

void LooneyToonsScript::LateUpdate() {
  if (engine::Screen::version() == screenVersion_) return;
  screenVersion_ = engine::Screen::version();
  FollowScreen();
}

void LooneyToonsScript::FollowScreen() {
  if (!looneyToonsTransition) return;
  const float diagonal = CanvasDiagonal(*looneyToonsTransition);
  if (createdDiagonal_ <= 0.f || diagonal <= 0.f) return;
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
