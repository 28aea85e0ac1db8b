#include "platform/ui/RectTransform.h"

#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <typeinfo>

namespace engine {

ENGINE_REGISTER(RectTransform);

namespace {
// Bumped by every change that can alter a rectangle's size; sizes computed under an older value
// are recomputed. A walk over an unchanged UI thus reads each size once, not once per descendant.
uint64_t sizeGeneration = 1;

void MarkDirty() {
  ++sizeGeneration;
  Engine* engine = Engine::TryCurrent();
  if (UiSystem* ui = engine ? engine->Find<UiSystem>() : nullptr) ui->MarkLayoutDirty();
}
}  // namespace

void RectTransform::InvalidateSizes() {
  ++sizeGeneration;
}

void RectTransform::MarkLayoutChanged() {
  MarkDirty();
}

RectTransform* RectOf(const GameObject& object) {
  // RectTransform is final, so an exact type test finds it without a cast search.
  for (const auto& c : object.components())
    if (typeid(*c) == typeid(RectTransform) && c->IsAlive())
      return static_cast<RectTransform*>(c.get());
  return nullptr;
}

RectTransform& RequireRect(GameObject& object) {
  if (RectTransform* r = RectOf(object)) return *r;
  return *object.AddComponent<RectTransform>();
}

void RectTransform::EngineAwake() {
  // The anchored position from data places the element, unless its Transform was placed already
  // (a copy made at a world position, a copy of a live element, a position in the data): then
  // that placement is kept and read back into the anchored position.
  const Vector3& local = transform().localPosition();
  if (!isCanvasRoot() && (local.x != 0 || local.y != 0))
    anchoredPosition_ = Vector2(local) - AnchorReference();
  synced_ = false;
  MarkDirty();
  ApplyPosition();
}

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  return parent ? RectOf(parent->gameObject()) : nullptr;
}

bool RectTransform::isCanvasRoot() const {
  return canvas_ && canvas_->IsAlive() && !parentRect();
}

// Showing, hiding or moving an element changes what its parent's layout group arranges, and an
// element that was hidden during a screen change must be placed again.
void RectTransform::EngineEnable() {
  MarkDirty();
}
void RectTransform::EngineDisable() {
  MarkDirty();
}
void RectTransform::EngineParentChanged() {
  MarkDirty();
}
// Children of a removed rectangle measure against a different parent.
void RectTransform::EngineDestroy() {
  MarkDirty();
}

Canvas* RectTransform::rootCanvas() const {
  const RectTransform* r = this;
  for (const RectTransform* p = parentRect(); p; p = p->parentRect()) r = p;
  return r->isCanvasRoot() ? r->canvas_ : nullptr;
}

Vector2 RectTransform::ParentSize() const {
  const RectTransform* p = parentRect();
  return p ? p->size() : Vector2(0, 0);
}

Vector2 RectTransform::size() const {
  const uint64_t screen = Screen::version();
  if (sizeGeneration_ == sizeGeneration && sizeScreen_ == screen) return size_;
  if (isCanvasRoot())
    size_ = Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
            canvas_->scaleFactor();
  else
    size_ = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
  sizeGeneration_ = sizeGeneration;
  sizeScreen_ = screen;
  return size_;
}

Rect RectTransform::rect() const {
  const Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return {0, 0};
  const Rect pr = p->rect();
  const Vector2 t = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return pr.position() + pr.size() * t;
}

Vector2 RectTransform::anchoredPosition() const {
  if (synced_) {
    const Vector3& local = transform().localPosition();
    if (local.x != written_.x || local.y != written_.y) return Vector2(local) - AnchorReference();
  }
  return anchoredPosition_;
}

void RectTransform::ApplyPosition() {
  Transform& t = transform();
  if (isCanvasRoot()) {
    // The canvas covers the screen: its pivot sits at its share of the screen, in world pixels,
    // and its scale turns its units into pixels.
    const float k = canvas_->scaleFactor();
    const Vector2 s = size() * k;
    const Vector3 world(pivot_.x * s.x, pivot_.y * s.y, t.position().z);
    if (t.position() != world) t.SetPosition(world);
    if (t.localScale() != Vector3(k, k, k)) t.SetLocalScale({k, k, k});
    written_ = Vector2(t.localPosition());
    synced_ = true;
    return;
  }
  anchoredPosition_ = anchoredPosition();
  const Vector2 p = AnchorReference() + anchoredPosition_;
  const Vector3& local = t.localPosition();
  if (local.x != p.x || local.y != p.y) t.SetLocalPosition({p.x, p.y, local.z});
  written_ = p;
  synced_ = true;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  synced_ = false;
  ApplyPosition();
}

void RectTransform::Drive(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
                          Vector2 sizeDelta) {
  if (anchorMin != anchorMin_ || anchorMax != anchorMax_ || sizeDelta != sizeDelta_) MarkDirty();
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  sizeDelta_ = sizeDelta;
  anchoredPosition_ = anchoredPosition;
  synced_ = false;
  ApplyPosition();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  Drive(v, anchorMax_, anchoredPosition(), sizeDelta_);
}
void RectTransform::SetAnchorMax(Vector2 v) {
  Drive(anchorMin_, v, anchoredPosition(), sizeDelta_);
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Drive(min, max, anchoredPosition(), sizeDelta_);
}
void RectTransform::SetSizeDelta(Vector2 v) {
  Drive(anchorMin_, anchorMax_, anchoredPosition(), v);
}

void RectTransform::SetPivot(Vector2 v) {
  const Vector2 keep = anchoredPosition();
  if (v != pivot_) MarkDirty();
  pivot_ = v;
  anchoredPosition_ = keep;
  synced_ = false;
  ApplyPosition();
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - sizeDelta_ * pivot_;
}
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // Move the lower-left corner only: the size grows by the change, the pivot moves by its share.
  const Vector2 delta = v - offsetMin();
  Drive(anchorMin_, anchorMax_, anchoredPosition() + delta * (Vector2(1, 1) - pivot_),
        sizeDelta_ - delta);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 delta = v - offsetMax();
  Drive(anchorMin_, anchorMax_, anchoredPosition() + delta * pivot_, sizeDelta_ + delta);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  Vector2 sd = sizeDelta_;
  sd[i] = s - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(sd);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  if (UiSystem* ui = Engine::Current().Find<UiSystem>()) ui->FlushLayout();
  const Rect r = rect();
  const Transform& t = transform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.yMax(), 0}),
          t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.y, 0})};
}

Rect RectTransform::worldRect() const {
  return Bounds(GetWorldCorners());
}

Rect RectTransform::Bounds(const std::array<Vector3, 4>& c) {
  Vector2 lo(c[0]), hi(c[0]);
  for (const Vector3& p : c) {
    lo = glm::min(lo, Vector2(p));
    hi = glm::max(hi, Vector2(p));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::WorldToLocalPoint(Vector2 worldPoint) const {
  if (UiSystem* ui = Engine::Current().Find<UiSystem>()) ui->FlushLayout();
  const Vector3 local = transform().InverseTransformPoint({worldPoint.x, worldPoint.y, 0});
  return {local.x, local.y};
}

bool RectTransform::ContainsWorldPoint(Vector2 worldPoint) const {
  const Rect r = rect();
  if (r.width <= 0 || r.height <= 0) return false;
  const Vector3 scale = transform().lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;  // collapsed: nothing to hit
  return r.Contains(WorldToLocalPoint(worldPoint));
}

}  // namespace engine
