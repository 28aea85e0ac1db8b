/*
 * Turns the pointer flags, the interactable flag and the enclosing groups into one of four states,
 * and fades the target graphic to that state's colour. Handlers and setters change a field and
 * then call RefreshTint, which derives the state afresh and compares it with shown_, the last one
 * applied. Passing instant skips both that comparison and the fade.
 */
#include "platform/ui/Selectable.h"

#include "platform/object/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// Alpha is scaled too, so a multiplier of 2 turns a disabled alpha of 0.5 into 1.
Color Scaled(const Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a * k};
}
}  // namespace

void Selectable::EngineAwake() {
  RectTransform& rect = RequireRect(gameObject());
  rect.selectable_ = this;
  // Without a target in data, tint the graphic on the same object.
  if (!targetGraphic_ && rect.graphic()) targetGraphic_ = rect.graphic();
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
  Behaviour::EngineAwake();
}

void Selectable::EngineEnable() {
  Behaviour::EngineEnable();
  RefreshTint(true);
}

void Selectable::EngineDisable() {
  // Cleared so that a press or hover held now does not show again on the next enable.
  pointerDown_ = pointerInside_ = false;
  Behaviour::EngineDisable();
  RefreshTint(true);
}

void Selectable::EngineDestroy() {
  // Another Selectable on the object may have taken the link since, so it is cleared only if still
  // ours.
  if (RectTransform* r = RectOf(gameObject()); r && r->selectable_ == this)
    r->selectable_ = nullptr;
  Behaviour::EngineDestroy();
}

void Selectable::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  RefreshTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::IsInteractable(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* g) {
  targetGraphic_ = g;
  // Instant, because an unchanged state would otherwise return early and leave the new graphic
  // untinted.
  RefreshTint(true);
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  RefreshTint(true);
}

SelectionState Selectable::currentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshTint(bool instant) {
  const SelectionState state = currentState();
  if (state == shown_ && !instant) return;
  shown_ = state;
  Graphic* target = targetGraphic_.get();
  if (!target) return;
  const Color* c = &colors_.normalColor;
  switch (state) {
    case SelectionState::Normal:
      break;
    case SelectionState::Highlighted:
      c = &colors_.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = &colors_.pressedColor;
      break;
    case SelectionState::Disabled:
      c = &colors_.disabledColor;
      break;
  }
  target->CrossFadeTint(Scaled(*c, colors_.colorMultiplier), instant ? 0.f : colors_.fadeDuration);
}

void Selectable::OnPointerDown(PointerEventData&) {
  pointerDown_ = true;
  // A press counts as inside even without an earlier enter event; otherwise currentState would not
  // report Pressed.
  pointerInside_ = true;
  RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  RefreshTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  RefreshTint();
}

}  // namespace engine
