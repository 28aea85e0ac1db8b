// UiPainter: turns the canvas's draw list into UI triangles of the frame queue: images (solid,
// sprite, nine-slice, filled) and text labels through the glyph atlas.
#pragma once

#include "platform/render/gl/RenderQueue.h"
#include "platform/render/gl/UiDrawList.h"

#include <memory>

namespace engine {

class FontSet;
class GlyphAtlas;
class GpuCache;
class TextLayout;

class UiPainter {
 public:
  UiPainter();
  ~UiPainter();

  void Paint(const UiDrawList& list, RenderQueue& queue, GpuCache& cache);

  // Text needs fonts; they are opened on the first label.
  GlyphAtlas& atlas();

 private:
  void PaintImage(const UiImageDraw& image, RenderQueue& queue, GpuCache& cache);
  void PaintText(const UiTextDraw& text, RenderQueue& queue, GpuCache& cache);

  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<GlyphAtlas> atlas_;
  std::unique_ptr<TextLayout> layout_;
};

}  // namespace engine
