// UiSystem: the screen-space canvases of one engine in draw order, the layout pass that places
// their elements, the draw list the renderer reads and the ray test the event system uses.
//
// Draw order: canvases by sort order (equal orders in the order they were enabled), and inside
// a canvas the hierarchy order, parents before children. The last item is drawn on top.
#pragma once

#include "platform/app/System.h"
#include "platform/math/Math.h"
#include "platform/math/Rect.h"
#include "platform/ui/UiTypes.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class Image;
class Sprite;
class Text;

// One visible drawable, as the renderer draws it.
struct UiDrawItem {
  const Graphic* graphic = nullptr;
  const Image* image = nullptr;  // set for images (fill, slicing)
  const Text* text = nullptr;    // set for labels (runs, alignment)
  const Sprite* sprite = nullptr;
  // World (screen-pixel) corners of the element's rectangle after scale and rotation:
  // lower-left, upper-left, upper-right, lower-right; and their axis-aligned bounds.
  std::array<Vector2, 4> corners{};
  Rect rect;
  Color color;        // the graphic's colour, its tint and every enclosing group's alpha
  Color multiplier;   // the tint and the groups' alpha alone, for a label's per-run colours
  int sortOrder = 0;  // of the canvas it belongs to
  float scale = 1.f;  // screen pixels per unit of that canvas (labels rasterise at it)
};

class UiSystem final : public System {
 public:
  // After LateUpdate, so the layout sees the frame's changes before the renderer reads it.
  static constexpr SystemOrder kOrder = SystemOrder::UiLayout;

  explicit UiSystem(Engine& engine);

  // The visible drawables in draw order, with their final rectangles and colours. The list is
  // rebuilt on each call into storage that is kept, so it allocates nothing after warm-up.
  const std::vector<UiDrawItem>& BuildDrawList();

  // The topmost raycast target under a screen point: an enabled graphic with its raycast flag,
  // on an active object, inside no group that stops blocking rays. nullptr when none.
  Graphic* Raycast(Vector2 screenPoint);

  // Lays out whatever changed since the last pass (and everything after a screen change).
  void FlushLayout();
  // Changes made while a pass runs are already being laid out (groups drive later children).
  void MarkLayoutDirty() {
    if (!flushing_) layoutDirty_ = true;
  }

  // Root canvases in draw order.
  const std::vector<Canvas*>& canvases();

  // Called by canvases.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void SortingChanged() { sorted_ = false; }

  void OnAfterLateUpdate() override { FlushLayout(); }

 private:
  struct WalkState {
    float alpha = 1.f;
    bool blocksRaycasts = true;
    int sortOrder = 0;
    float scale = 1.f;
  };
  void LayoutSubtree(GameObject& node);
  void CollectDrawables(GameObject& node, WalkState state);
  Graphic* RaycastSubtree(GameObject& node, Vector2 point);
  void SortCanvases();

  Engine& engine_;
  std::vector<Canvas*> canvases_;
  std::vector<UiDrawItem> drawList_;
  uint64_t seenScreenVersion_ = 0;
  uint64_t nextCanvasSerial_ = 1;
  bool layoutDirty_ = true;
  bool flushing_ = false;
  bool sorted_ = true;
};

}  // namespace engine
