// RectTransform: a UI element's rectangle, laid out from its parent's rectangle by anchors, a
// pivot, an anchored position and a size delta. It sits beside the object's Transform and writes
// the Transform's local x and y; moves made on the Transform itself (tweens, re-parenting that
// keeps the world placement) are taken back into the anchored position, so either may be moved.
// On a screen-space canvas world units are screen pixels (origin bottom-left); the root canvas's
// scale (its CanvasScaler's factor) turns its units into pixels, so a root canvas measures the
// screen divided by that factor.
#pragma once

#include "platform/data/Fields.h"
#include "platform/math/Rect.h"
#include "platform/object/Component.h"
#include "platform/ui/UiTypes.h"

#include <array>
#include <cstdint>

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Selectable;

class RectTransform final : public Component {
 public:
  // --- layout values (level data) ---
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  // The pivot's offset from the anchor reference point (the pivot's spot between the anchors).
  Vector2 anchoredPosition() const;
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  // Keeps the anchored position, so the rectangle moves around its new pivot.
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);

  // Corner offsets from the anchors: lower-left corner from the lower-left anchor, upper-right
  // corner from the upper-right anchor. Setting one moves only that corner.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Sets the width or height, keeping the anchors and the pivot's place.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // --- the computed rectangle ---
  // In the element's own units, relative to its pivot (x, y is the lower-left corner).
  Rect rect() const;
  Vector2 size() const;
  // World corners: lower-left, upper-left, upper-right, lower-right (after scale and rotation).
  std::array<Vector3, 4> GetWorldCorners() const;
  // The axis-aligned bounds of the world corners.
  Rect worldRect() const;
  static Rect Bounds(const std::array<Vector3, 4>& corners);
  // A world (screen) point in the element's local units, relative to the pivot.
  Vector2 WorldToLocalPoint(Vector2 worldPoint) const;
  bool ContainsWorldPoint(Vector2 worldPoint) const;

  // The parent's RectTransform, if the parent object has one.
  RectTransform* parentRect() const;
  // The root canvas this element belongs to (nullptr outside a canvas).
  Canvas* rootCanvas() const;
  // True for the rectangle of a root canvas: it covers the screen whatever its values say.
  bool isCanvasRoot() const;

  // UI components on the same object, kept here so walks need no search.
  Graphic* graphic() const { return graphic_; }
  CanvasGroup* canvasGroup() const { return group_; }
  Canvas* canvas() const { return canvas_; }
  LayoutGroup* layoutGroup() const { return layoutGroup_; }
  LayoutElement* layoutElement() const { return layoutElement_; }
  Selectable* selectable() const { return selectable_; }

  // Writes the Transform's local x and y from the layout values (the layout pass calls it for
  // every element, top-down; setters call it for their own element).
  void ApplyPosition();
  // Forgets every cached size (a canvas appeared or went, so roots changed).
  static void InvalidateSizes();
  // Forgets every cached size and has the next layout pass place everything again (a canvas's
  // scale changed).
  static void MarkLayoutChanged();

  template <class F>
  static void Describe(F& f) {
    f("anchorMin", &RectTransform::anchorMin_);
    f("anchorMax", &RectTransform::anchorMax_);
    f("pivot", &RectTransform::pivot_);
    f("anchoredPosition", &RectTransform::anchoredPosition_);
    f("sizeDelta", &RectTransform::sizeDelta_);
  }

 protected:
  void EngineAwake() override;
  void EngineEnable() override;
  void EngineDisable() override;
  void EngineParentChanged() override;
  void EngineDestroy() override;

 private:
  friend class Canvas;
  friend class CanvasGroup;
  friend class Graphic;
  friend class LayoutElement;
  friend class LayoutGroup;
  friend class Selectable;

  // The anchor reference point in the parent's local units.
  Vector2 AnchorReference() const;
  Vector2 ParentSize() const;
  // Sets every layout value at once (layout groups), keeping the rectangle where asked.
  void Drive(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};

  mutable Vector2 size_{0, 0};  // cached, see size()
  mutable uint64_t sizeGeneration_ = 0;
  mutable uint64_t sizeScreen_ = 0;
  Vector2 written_{0, 0};  // the local x, y last written to the Transform
  bool synced_ = false;    // written_ is valid: a Transform move since then is adopted

  Graphic* graphic_ = nullptr;
  CanvasGroup* group_ = nullptr;
  Canvas* canvas_ = nullptr;
  LayoutGroup* layoutGroup_ = nullptr;
  LayoutElement* layoutElement_ = nullptr;
  Selectable* selectable_ = nullptr;
};

// The RectTransform of an object, or nullptr.
RectTransform* RectOf(const GameObject& object);
// The object's RectTransform, added if it has none.
RectTransform& RequireRect(GameObject& object);

}  // namespace engine
