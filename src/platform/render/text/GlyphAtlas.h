// GlyphAtlas: glyphs rendered once per style, size and character into one shared RGBA texture
// (white, coverage in alpha, so a vertex colour tints them), packed in shelves. The texture starts
// small and doubles when it fills (large labels on a scaled canvas need more room), up to its
// largest size; a full atlas at that size starts over empty.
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
  static constexpr int kInitialSize = 1024;
  static constexpr int kMaxSize = 4096;

  // Sides in pixels; the largest is at most kMaxSize.
  explicit GlyphAtlas(FontSet& fonts, int initialSize = kInitialSize, int largestSize = kMaxSize);
  ~GlyphAtlas();

  // The glyph, rendered into the atlas on first use. When the atlas is full it grows, or at its
  // largest starts over empty; either way every earlier glyph is gone and generation() grows
  // (glyphs laid out before that must be laid out again).
  const Glyph& Get(FontStyle style, int pixelSize, char32_t character);
  // Line metrics of a font: height from one baseline to the next and the ascent.
  float LineHeight(FontStyle style, int pixelSize);
  float Ascent(FontStyle style, int pixelSize);

  // Replaced by a larger texture when the atlas grows.
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  int size() const { return size_; }
  // Grows every time the atlas is emptied (grown or started over).
  int generation() const { return generation_; }

 private:
  bool Place(int w, int h, int& x, int& y);
  // Empties the atlas into a texture of `size` pixels a side.
  void Restart(int size);

  FontSet& fonts_;
  std::shared_ptr<Texture2D> texture_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  int size_;
  int largest_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int generation_ = 0;
};

}  // namespace engine
