/*
 * Keeps one boolean and draws it as a knob and an optional track. Setup and a pointer release both
 * set the value and refresh the look, but Setup places the knob directly while a release slides
 * it. Both kill the shared tween first, so an older slide cannot pull the knob away from its new
 * place.
 */
#include "ui/ZkToggle.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

#include <utility>

void ZkToggle::Setup(bool isEnabled, std::function<void(bool)> callback) {
  value = isEnabled;
  ShowState();
  transition.Kill(false);
  engine::RequireRect(icon->gameObject()).SetAnchoredPosition(PositionOf(value));
  onValueChanged = std::move(callback);
}

void ZkToggle::OnPointerDown(engine::PointerEventData&) {}

void ZkToggle::OnPointerUp(engine::PointerEventData&) {
  value = !value;
  ShowState();
  MoveKnob(PositionOf(value));
  // Called last, so the callback finds the switch already updated. Before Setup the function is
  // empty, and calling it would throw.
  if (onValueChanged) onValueChanged(value);
}

void ZkToggle::ShowState() {
  icon->SetSprite(value ? activeSprite : passiveSprite);
  if (track) track->SetColor(value ? activeColor : passiveColor);
}

void ZkToggle::MoveKnob(engine::Vector2 position) {
  transition.Kill(false);
  transition = engine::tween::AnchorPos(engine::RequireRect(icon->gameObject()), position,
                                        transitionDuration, false)
                   .SetEase(ease)
                   .SetUpdate(true);
}

ENGINE_REGISTER(ZkToggle);
