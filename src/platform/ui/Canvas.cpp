/*
 * Ties a canvas to its rectangle and to the UI system. Waking sets the rectangle's pointer to the
 * canvas and looks up the scaler, enabling and disabling add the canvas to the UI system and
 * remove it, and destroying takes back both the pointer and the entry.
 */
#include "platform/ui/Canvas.h"

#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER(Canvas);

void Canvas::SetSortOrder(int order) {
  if (order == sortOrder_) return;
  sortOrder_ = order;
  if (UiSystem* ui = Engine::Current().Find<UiSystem>()) ui->SortingChanged();
}

RectTransform& Canvas::rectTransform() const {
  return RequireRect(gameObject());
}

float Canvas::scaleFactor() const {
  if (!scaler_ || !scaler_->isActiveAndEnabled() || !isRootCanvas()) return 1.f;
  return scaler_->factor();
}

bool Canvas::isRootCanvas() const {
  return rectTransform().isCanvasRoot();
}

void Canvas::ForceUpdateCanvases() {
  Engine* engine = Engine::TryCurrent();
  if (UiSystem* ui = engine ? engine->Find<UiSystem>() : nullptr) {
    ui->MarkLayoutDirty();
    ui->FlushLayout();
  }
}

void Canvas::EngineAwake() {
  RectTransform& rect = RequireRect(gameObject());
  rect.canvas_ = this;
  // CanvasScaler::EngineAwake sets this link too, so it is made whichever of the two components
  // wakes first.
  if (!scaler_) scaler_ = gameObject().GetComponent<CanvasScaler>();
  RectTransform::InvalidateSizes();
  rect.ApplyPosition();  // cover the screen from the start, so children are placed against it
  Behaviour::EngineAwake();
}

void Canvas::EngineEnable() {
  if (UiSystem* ui = Engine::Current().Find<UiSystem>()) ui->AddCanvas(*this);
  Behaviour::EngineEnable();
}

void Canvas::EngineDisable() {
  if (UiSystem* ui = Engine::Current().Find<UiSystem>()) ui->RemoveCanvas(*this);
  Behaviour::EngineDisable();
}

void Canvas::EngineDestroy() {
  if (UiSystem* ui = Engine::Current().Find<UiSystem>()) ui->RemoveCanvas(*this);
  // The pointer is cleared only while it still names this canvas, so one set by another canvas
  // survives.
  if (RectTransform* r = RectOf(gameObject()); r && r->canvas_ == this) {
    r->canvas_ = nullptr;
    RectTransform::InvalidateSizes();
  }
  Behaviour::EngineDestroy();
}

}  // namespace engine
