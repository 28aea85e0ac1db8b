/*
 * Lines up a group's children along one axis in two passes: the first adds up sizes and flexible
 * weights, the second gives each child a slot and writes its rectangle through Drive(). The
 * components' lifecycle methods only mark the layout dirty; Arrange() does the placing when
 * called. Groups and elements register with their object's RectTransform on awake, and that link
 * is how a child's overrides are found here.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(LayoutElement);
ENGINE_REGISTER(HorizontalLayoutGroup);
ENGINE_REGISTER(VerticalLayoutGroup);

namespace {

// Does nothing without a current engine or a UiSystem, so callers need no check of their own.
void MarkLayout() {
  Engine* engine = Engine::TryCurrent();
  if (UiSystem* ui = engine ? engine->Find<UiSystem>() : nullptr) ui->MarkLayoutDirty();
}

// A disabled element counts as absent, so its ignoreLayout and sizes have no effect.
const LayoutElement* ElementOf(const RectTransform& r) {
  const LayoutElement* e = r.layoutElement();
  return e && e->enabled() ? e : nullptr;
}

// The children a group places: active, with a rectangle, not opted out.
RectTransform* LaidOutChild(const Transform& parent, int index) {
  // Both passes use this filter, so the totals cover the same children that get placed.
  GameObject& child = parent.GetChild(index)->gameObject();
  if (!child.IsAlive() || !child.activeInHierarchy()) return nullptr;
  RectTransform* r = RectOf(child);
  if (!r) return nullptr;
  const LayoutElement* e = ElementOf(*r);
  return e && e->ignoreLayout ? nullptr : r;
}

// The size a child asks for when the group controls that axis: a layout element's preferred
// size, else its image's sprite size, else nothing.
float PreferredSize(const RectTransform& r, int axis) {
  if (const LayoutElement* e = ElementOf(r)) {
    const float p = axis == 0 ? e->preferredWidth : e->preferredHeight;
    // Zero is a real preference; only a negative value falls through to the sprite.
    if (p >= 0) return p;
  }
  if (const Image* image = r.graphic() ? r.graphic()->AsImage() : nullptr)
    if (image->sprite())
      return axis == 0 ? image->sprite()->rect().width : image->sprite()->rect().height;
  return 0.f;
}

float Flexible(const RectTransform& r, int axis, bool forceExpand) {
  if (const LayoutElement* e = ElementOf(r)) {
    const float f = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    // A set value beats forceExpand: 0 keeps this child from growing while its siblings share the
    // room.
    if (f >= 0) return f;
  }
  return forceExpand ? 1.f : 0.f;
}

}  // namespace

void LayoutElement::EngineAwake() {
  RequireRect(gameObject()).layoutElement_ = this;
  MarkLayout();
  Behaviour::EngineAwake();
}
void LayoutElement::EngineEnable() {
  MarkLayout();
  Behaviour::EngineEnable();
}
void LayoutElement::EngineDisable() {
  MarkLayout();
  Behaviour::EngineDisable();
}
void LayoutElement::EngineDestroy() {
  // Clears the link only if it is still ours, so a newer element on the object keeps its own.
  if (RectTransform* r = RectOf(gameObject()); r && r->layoutElement_ == this)
    r->layoutElement_ = nullptr;
  MarkLayout();
  Behaviour::EngineDestroy();
}

void LayoutGroup::EngineAwake() {
  RequireRect(gameObject()).layoutGroup_ = this;
  MarkLayout();
  Behaviour::EngineAwake();
}
void LayoutGroup::EngineEnable() {
  MarkLayout();
  Behaviour::EngineEnable();
}
void LayoutGroup::EngineDisable() {
  MarkLayout();
  Behaviour::EngineDisable();
}
void LayoutGroup::EngineDestroy() {
  if (RectTransform* r = RectOf(gameObject()); r && r->layoutGroup_ == this)
    r->layoutGroup_ = nullptr;
  MarkLayout();
  Behaviour::EngineDestroy();
}

void LayoutGroup::MarkDirty() {
  MarkLayout();
}

void LayoutGroup::Arrange() {
  RectTransform* self = RectOf(gameObject());
  if (!self) return;
  const Transform& parent = transform();
  // a and c index vectors and the arrays below alike: 0 is x, 1 is y.
  const int a = isVertical() ? 1 : 0;  // the axis children line up along
  const int c = 1 - a;
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

  const Rect r = self->rect();
  const Vector2 innerMin(r.x + static_cast<float>(padding.left),
                         r.y + static_cast<float>(padding.bottom));
  const Vector2 inner(r.width - static_cast<float>(padding.horizontal()),
                      r.height - static_cast<float>(padding.vertical()));
  // Alignment as a share of the free room, measured from the left and from the top.
  const Vector2 anchor = AnchorPoint(childAlignment);
  // y is flipped because columns fill downwards: an anchor y of 1 becomes 0, leaving no room
  // above.
  const float align[2] = {anchor.x, 1.f - anchor.y};

  auto baseSize = [&](const RectTransform& child, int axis) {
    return control[axis] ? PreferredSize(child, axis) : child.size()[axis];
  };

  // First pass: what the children ask for along the row.
  int count = 0;
  float total = 0.f, flexSum = 0.f;
  for (int i = 0; i < parent.childCount(); ++i) {
    const RectTransform* child = LaidOutChild(parent, i);
    if (!child) continue;
    ++count;
    total += baseSize(*child, a);
    flexSum += Flexible(*child, a, expand[a]);
  }
  if (count == 0) return;
  total += spacing * static_cast<float>(count - 1);
  const float spare = inner[a] - total;
  // Room per unit of flexible weight. With 300 inside, two children of 50 and spacing 10, the
  // total is 110 and 190 is spare; weights of 1 each give a share of 95 and slots of 145, and 145
  // + 10 + 145 fills the 300.
  const float share = spare > 0.f && flexSum > 0.f ? spare / flexSum : 0.f;
  const float used = spare > 0.f && flexSum > 0.f ? inner[a] : total;
  // Shared-out room leaves the cursor at 0. When children overflow, the offset can be negative:
  // 100 inside, 140 used and centre alignment start at -20, spilling evenly over both ends.
  float cursor = (inner[a] - used) * align[a];

  // Second pass: sizes and places, from the left (rows) or from the top (columns).
  for (int i = 0; i < parent.childCount(); ++i) {
    RectTransform* child = LaidOutChild(parent, i);
    if (!child) continue;
    const float slot = baseSize(*child, a) + share * Flexible(*child, a, expand[a]);
    Vector2 size = child->size();
    // A controlled child fills its slot. Another keeps its size and is aligned inside the slot:
    // size 50 in a slot of 145, centred, sits 47.5 in.
    size[a] = control[a] ? slot : size[a];
    if (control[c]) {
      size[c] = expand[c] ? inner[c] : std::min(PreferredSize(*child, c), inner[c]);
    }
    const float inSlot = (slot - size[a]) * align[a];
    const float across = (inner[c] - size[c]) * align[c];
    // Edges in the group's local units: left edge and top edge of the child.
    float left, top;
    if (a == 0) {
      left = innerMin.x + cursor + inSlot;
      // Local y grows upwards, so distances from the top are subtracted.
      top = innerMin.y + inner.y - across;
    } else {
      left = innerMin.x + across;
      top = innerMin.y + inner.y - cursor - inSlot;
    }
    const Vector2 pivot = child->pivot();
    // The pivot is a share from the lower-left corner, hence 1 - pivot.y from the top: a centred
    // pivot on a 50 by 20 child lies 25 right of left and 10 below top.
    const Vector2 pivotPoint(left + pivot.x * size.x, top - (1.f - pivot.y) * size.y);
    const Vector2 topLeft(r.x, r.yMax());
    // Both anchors sit on the group's top-left corner, so the size delta is the child's full size
    // and the position is measured from the outer corner, with padding already included through
    // innerMin.
    child->Drive({0, 1}, {0, 1}, pivotPoint - topLeft, size);
    cursor += slot + spacing;
  }
}

}  // namespace engine
