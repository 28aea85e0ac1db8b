// UiPainter: turns the UI canvases' draw list into UI triangles of the frame queue: images
// (solid, sprite, nine-slice, filled bars and dials) and labels through the glyph atlas, each at
// its canvas's scale (labels rasterised at their size on screen, slice borders scaled with it).
#pragma once

#include "platform/render/gl/RenderQueue.h"

#include <memory>
#include <vector>

namespace engine {

class FontSet;
class GlyphAtlas;
class GpuCache;
class TextLayout;
struct UiDrawItem;

class UiPainter {
 public:
  UiPainter();
  ~UiPainter();

  void Paint(const std::vector<UiDrawItem>& items, RenderQueue& queue, GpuCache& cache);

  // Text needs fonts; they are opened on the first label.
  GlyphAtlas& atlas();

 private:
  void PaintItems(const std::vector<UiDrawItem>& items, RenderQueue& queue, GpuCache& cache);
  void PaintImage(const UiDrawItem& item, RenderQueue& queue, GpuCache& cache);
  void PaintText(const UiDrawItem& item, RenderQueue& queue, GpuCache& cache);

  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<GlyphAtlas> atlas_;
  std::unique_ptr<TextLayout> layout_;
  TextureHandle atlasHandle_ = 0;  // this frame's, once a label needs it
  bool fontsMissing_ = false;
};

}  // namespace engine
