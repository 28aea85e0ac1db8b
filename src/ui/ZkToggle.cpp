#include "ui/ZkToggle.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

#include <utility>

void ZkToggle::Setup(bool isEnabled, std::function<void(bool)> callback) {
  value = isEnabled;
  ShowSprite();
  transition.Kill(false);
  engine::RequireRect(icon->gameObject()).SetAnchoredPosition(PositionOf(value));
  onValueChanged = std::move(callback);
}

void ZkToggle::OnPointerDown(engine::PointerEventData&) {}

void ZkToggle::OnPointerUp(engine::PointerEventData&) {
  value = !value;
  ShowSprite();
  MoveKnob(PositionOf(value));
  if (onValueChanged) onValueChanged(value);
}

void ZkToggle::ShowSprite() {
  icon->SetSprite(value ? activeSprite : passiveSprite);
}

void ZkToggle::MoveKnob(engine::Vector2 position) {
  transition.Kill(false);
  transition = engine::tween::AnchorPos(engine::RequireRect(icon->gameObject()), position,
                                        transitionDuration, false)
                   .SetEase(ease)
                   .SetUpdate(true);
}

ENGINE_REGISTER(ZkToggle);
