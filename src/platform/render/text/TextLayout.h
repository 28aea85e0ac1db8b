// TextLayout: places the glyphs of a label's styled runs inside its rectangle: line breaks,
// word wrap at spaces and the label's alignment. Lines start on whole pixels, so glyph bitmaps
// map one to one onto the screen.
#pragma once

#include "platform/math/Rect.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiTypes.h"

#include <string_view>
#include <vector>

namespace engine {

struct PlacedGlyph {
  Rect screen;  // pixels, origin bottom-left
  Rect uv;
  Color color;
};

struct TextBlock {
  const RichTextLayout* text = nullptr;
  Rect rect;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color tint = Color::White();  // multiplied into every run's colour (tint and group alpha)
  bool wrap = true;
  // Screen pixels per unit of the label's canvas: font sizes are in canvas units, glyphs are
  // rendered at their size on screen (so a scaled canvas gets sharp text, not stretched bitmaps).
  float scale = 1.f;
};

class TextLayout {
 public:
  explicit TextLayout(GlyphAtlas& atlas) : atlas_(atlas) {}

  // Lays the block out; the result stays valid until the next call. Lines that overflow the
  // rectangle are still listed, as a label's overflowing text is still drawn.
  const std::vector<PlacedGlyph>& Layout(const TextBlock& block);

 private:
  struct Styled {
    char32_t character;
    FontStyle style;
    int size;  // pixels on screen
    Color color;
  };
  struct Line {
    size_t begin, end;  // into chars_
    float width, height, ascent;
  };
  void Decode(const TextBlock& block);
  void BreakLines(float width);
  void Measure(Line& line);
  void Place(const TextBlock& block);

  GlyphAtlas& atlas_;
  std::vector<Styled> chars_;
  std::vector<Line> lines_;
  std::vector<PlacedGlyph> out_;
  int defaultSize_ = 0;  // the default font size in pixels, for this block's scale
};

// Decodes one UTF-8 character at `i`, advancing it; malformed bytes read as U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& i);

}  // namespace engine
