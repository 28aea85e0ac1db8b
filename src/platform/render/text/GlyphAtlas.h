// GlyphAtlas: glyphs rendered once per style, size and character into one shared RGBA texture
// (white, coverage in alpha, so a vertex colour tints them), packed in shelves.
#pragma once

#include "platform/math/Rect.h"
#include "platform/render/text/FontSet.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Texture2D;

struct Glyph {
  Rect uv;          // in the atlas, 0..1, origin bottom-left
  float width = 0;  // bitmap size in pixels
  float height = 0;
  float offsetX = 0;  // from the pen position to the bitmap's left edge
  float advance = 0;  // pen step to the next character
  bool empty = true;  // no bitmap (a space)
};

class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;

  explicit GlyphAtlas(FontSet& fonts);
  ~GlyphAtlas();

  // The glyph, rendered into the atlas on first use. When the atlas is full it starts over empty
  // (the frame that overflows may show a few glyphs from the old layout).
  const Glyph& Get(FontStyle style, int pixelSize, char32_t character);
  // Line metrics of a font: height from one baseline to the next and the ascent.
  float LineHeight(FontStyle style, int pixelSize);
  float Ascent(FontStyle style, int pixelSize);

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  // Grows every time the atlas is emptied.
  int generation() const { return generation_; }

 private:
  bool Place(int w, int h, int& x, int& y);
  void Restart();

  FontSet& fonts_;
  std::shared_ptr<Texture2D> texture_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int generation_ = 0;
};

}  // namespace engine
