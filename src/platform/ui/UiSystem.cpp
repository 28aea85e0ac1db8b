/*
 * Keeps the registered canvases sorted and walks the object trees below the root ones for three
 * jobs: layout, the draw list and ray tests. Drawing and ray tests flush the layout first, so both
 * work on current rectangles. The draw walk goes parent first and the ray walk runs exactly
 * backwards, so the first hit is the item drawn on top. Dirty flags let an unchanged frame skip
 * both sorting and layout.
 */
#include "platform/ui/UiSystem.h"

#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace engine {

ENGINE_SYSTEM(UiSystem);

namespace {
Color WithAlpha(const Color& c, const Color& tint, float alpha) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}
}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  canvases_.reserve(8);
  drawList_.reserve(64);
}

void UiSystem::AddCanvas(Canvas& canvas) {
  if (canvas.registered_) return;
  canvas.registered_ = true;
  // The serial grows with each registration, so a canvas that is removed and added again goes
  // behind none of its equals: it is drawn after them.
  canvas.enableSerial_ = nextCanvasSerial_++;
  canvases_.push_back(&canvas);
  sorted_ = false;
  layoutDirty_ = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  if (!canvas.registered_) return;
  canvas.registered_ = false;
  // Erasing keeps the others in order, so sorted_ can stay as it is.
  canvases_.erase(std::find(canvases_.begin(), canvases_.end(), &canvas));
}

void UiSystem::SortCanvases() {
  if (sorted_) return;
  // Insertion sort: stable, in place, and the list is short and nearly sorted.
  for (size_t i = 1; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i];
    size_t j = i;
    // Stability alone would not settle ties. Canvases with orders 5 (serial 1) and 3 (serial 2)
    // sort to 2, 1; if both orders then become 3, the serial test puts them back to 1, 2.
    while (j > 0 && (canvases_[j - 1]->sortOrder_ > c->sortOrder_ ||
                     (canvases_[j - 1]->sortOrder_ == c->sortOrder_ &&
                      canvases_[j - 1]->enableSerial_ > c->enableSerial_))) {
      canvases_[j] = canvases_[j - 1];
      --j;
    }
    canvases_[j] = c;
  }
  sorted_ = true;
}

const std::vector<Canvas*>& UiSystem::canvases() {
  SortCanvases();
  return canvases_;
}

void UiSystem::FlushLayout() {
  // A layout pass may lead back here; the flag stops it from starting a second pass inside the
  // first.
  if (flushing_) return;
  const uint64_t screen = Screen::version();
  if (!layoutDirty_ && screen == seenScreenVersion_) return;
  flushing_ = true;
  seenScreenVersion_ = screen;
  layoutDirty_ = false;
  for (Canvas* canvas : canvases()) {
    // A nested canvas is reached through its root's subtree, so starting from it too would do the
    // work twice.
    if (!canvas->isRootCanvas()) continue;
    LayoutSubtree(canvas->gameObject());
  }
  flushing_ = false;
}

void UiSystem::LayoutSubtree(GameObject& node) {
  if (RectTransform* r = RectOf(node)) {
    r->ApplyPosition();
    // Arranging comes before the descent, so children apply the positions their group has just
    // given them.
    if (LayoutGroup* group = r->layoutGroup(); group && group->isActiveAndEnabled())
      group->Arrange();
  }
  for (const auto& child : node.children())
    if (child->IsAlive() && child->activeInHierarchy()) LayoutSubtree(*child);
}

const std::vector<UiDrawItem>& UiSystem::BuildDrawList() {
  FlushLayout();
  drawList_.clear();
  for (Canvas* canvas : canvases()) {
    if (!canvas->isRootCanvas()) continue;
    WalkState state;
    state.sortOrder = canvas->sortOrder();
    state.scale = canvas->scaleFactor();
    CollectDrawables(canvas->gameObject(), state);
  }
  return drawList_;
}

// The state is passed by value, so a group's alpha reaches its descendants but not its siblings:
// two nested groups at 0.5 give 0.25 inside.
void UiSystem::CollectDrawables(GameObject& node, WalkState state) {
  RectTransform* r = RectOf(node);
  if (r) {
    if (const CanvasGroup* g = r->canvasGroup(); g && g->enabled()) {
      state.alpha *= g->alpha();
      if (state.alpha <= 0.f) return;  // nothing below can show
    }
    // Refreshed before any tint is read, so a target graphic on this node or below it is collected
    // with its new tint.
    if (Selectable* s = r->selectable(); s && s->isActiveAndEnabled()) s->RefreshTint();
    const Graphic* graphic = r->graphic();
    if (graphic && graphic->enabled() && graphic->HasVisibleContent()) {
      UiDrawItem item;
      item.graphic = graphic;
      item.color = WithAlpha(graphic->color(), graphic->tint(), state.alpha);
      item.multiplier = WithAlpha(Color::White(), graphic->tint(), state.alpha);
      if (item.color.a > 0.f) {
        item.image = graphic->AsImage();
        item.text = graphic->AsText();
        item.sprite = item.image ? item.image->sprite().get() : nullptr;
        const std::array<Vector3, 4> corners = r->GetWorldCorners();
        for (size_t i = 0; i < corners.size(); ++i) item.corners[i] = Vector2(corners[i]);
        item.rect = RectTransform::Bounds(corners);
        item.sortOrder = state.sortOrder;
        item.scale = state.scale;
        drawList_.push_back(item);
      }
    }
  }
  for (const auto& child : node.children())
    if (child->IsAlive() && child->activeInHierarchy()) CollectDrawables(*child, state);
}

Graphic* UiSystem::Raycast(Vector2 screenPoint) {
  FlushLayout();
  const std::vector<Canvas*>& list = canvases();
  for (size_t i = list.size(); i-- > 0;) {
    if (!list[i]->isRootCanvas()) continue;
    if (Graphic* hit = RaycastSubtree(list[i]->gameObject(), screenPoint)) return hit;
  }
  return nullptr;
}

Graphic* UiSystem::RaycastSubtree(GameObject& node, Vector2 point) {
  RectTransform* r = RectOf(node);
  // Group alpha plays no part here: a group at zero alpha is left out of the draw list, yet can
  // still be hit while it blocks rays.
  if (r)
    if (const CanvasGroup* g = r->canvasGroup(); g && g->enabled() && !g->blocksRaycasts())
      return nullptr;  // the whole subtree lets rays through
  // Children are drawn after their parent, so they lie on top: test them first, last first.
  const auto& children = node.children();
  for (size_t i = children.size(); i-- > 0;) {
    GameObject& child = *children[i];
    if (!child.IsAlive() || !child.activeInHierarchy()) continue;
    if (Graphic* hit = RaycastSubtree(child, point)) return hit;
  }
  if (!r) return nullptr;
  Graphic* graphic = r->graphic();
  if (graphic && graphic->enabled() && graphic->raycastTarget() && graphic->HitTest(point))
    return graphic;
  return nullptr;
}

}  // namespace engine
