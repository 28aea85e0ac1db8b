// TextLayout: places the glyphs of a label inside its rectangle: rich-text tags (<b>, <i>,
// <color=#rrggbb[aa]> or a colour name, <size=N>), line breaks, word wrap and alignment.
#pragma once

#include "platform/render/Screen.h"
#include "platform/render/gl/UiDrawList.h"
#include "platform/render/text/GlyphAtlas.h"

#include <string_view>
#include <vector>

namespace engine {

struct PlacedGlyph {
  Rect screen;  // pixels, origin bottom-left
  Rect uv;
  Color color;
};

class TextLayout {
 public:
  explicit TextLayout(GlyphAtlas& atlas) : atlas_(atlas) {}

  // Lays `label` out; the result stays valid until the next call. Glyphs that fall wholly
  // outside the rectangle are still listed (the label overflows, as a UI text does).
  const std::vector<PlacedGlyph>& Layout(const UiTextDraw& label);

 private:
  struct Styled {
    char32_t character;
    FontStyle style;
    int size;
    Color color;
  };
  void Parse(const UiTextDraw& label);
  void BreakLines(float width);
  void Place(const UiTextDraw& label);

  GlyphAtlas& atlas_;
  std::vector<Styled> chars_;
  struct Line {
    size_t begin, end;  // into chars_
    float width, height, ascent;
  };
  std::vector<Line> lines_;
  std::vector<PlacedGlyph> out_;
};

// Decodes one UTF-8 character at `i`, advancing it; malformed bytes read as U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& i);

}  // namespace engine
