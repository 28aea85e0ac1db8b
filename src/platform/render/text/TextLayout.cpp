#include "platform/render/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

char32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return U'\uFFFD';
  char32_t c = b & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return U'\uFFFD';
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return c;
}

namespace {

constexpr int kDefaultSize = 14;

Color Times(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A size in canvas units as whole pixels on screen.
int PixelSize(int units, float scale) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(units) * scale)));
}

}  // namespace

void TextLayout::Decode(const TextBlock& block) {
  chars_.clear();
  const float scale = block.scale > 0.f ? block.scale : 1.f;
  defaultSize_ = PixelSize(kDefaultSize, scale);
  for (const TextRun& run : block.text->runs) {
    const std::string_view s = block.text->RunText(run);
    const FontStyle style = MakeFontStyle(run.bold, run.italic);
    const int size = PixelSize(run.size > 0 ? run.size : kDefaultSize, scale);
    const Color color = Times(run.color, block.tint);
    for (size_t i = 0; i < s.size();) chars_.push_back({DecodeUtf8(s, i), style, size, color});
  }
}

void TextLayout::Measure(Line& l) {
  float w = 0, h = 0, a = 0;
  for (size_t k = l.begin; k < l.end; ++k) {
    const Styled& c = chars_[k];
    w += atlas_.Get(c.style, c.size, c.character).advance;
    h = std::max(h, atlas_.LineHeight(c.style, c.size));
    a = std::max(a, atlas_.Ascent(c.style, c.size));
  }
  if (l.begin == l.end) {  // an empty line keeps the height of the text around it
    const int size =
        chars_.empty() ? defaultSize_ : chars_[std::min(l.begin, chars_.size() - 1)].size;
    h = atlas_.LineHeight(FontStyle::Normal, size);
    a = atlas_.Ascent(FontStyle::Normal, size);
  }
  l.width = w;
  l.height = h;
  l.ascent = a;
}

void TextLayout::BreakLines(float width) {
  lines_.clear();
  size_t begin = 0;
  for (;;) {
    float pen = 0;
    size_t lastSpace = SIZE_MAX;
    size_t i = begin;
    for (; i < chars_.size() && chars_[i].character != U'\n'; ++i) {
      const Styled& c = chars_[i];
      const float advance = atlas_.Get(c.style, c.size, c.character).advance;
      if (width > 0 && pen + advance > width && i > begin && c.character != U' ') {
        if (lastSpace != SIZE_MAX) i = lastSpace;  // break at the last space, which is dropped
        break;
      }
      if (c.character == U' ') lastSpace = i;
      pen += advance;
    }
    Line line{begin, i, 0, 0, 0};
    const bool brokeAtSpace = i < chars_.size() && chars_[i].character == U' ';
    Measure(line);
    lines_.push_back(line);
    if (i >= chars_.size()) break;
    // Skip the newline or the space broken at; a word longer than the line breaks inside it.
    begin = (chars_[i].character == U'\n' || brokeAtSpace) ? i + 1 : i;
  }
}

void TextLayout::Place(const TextBlock& block) {
  out_.clear();
  float total = 0;
  for (const Line& l : lines_) total += l.height;
  const int column = static_cast<int>(block.alignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(block.alignment) / 3;     // 0 upper, 1 middle, 2 lower
  const Rect& r = block.rect;
  float top = row == 0 ? r.yMax() : row == 1 ? r.y + (r.height + total) * 0.5f : r.y + total;
  for (const Line& l : lines_) {
    // Advances are whole pixels, so a line that starts on a pixel keeps every glyph on one.
    float pen = std::round(column == 0   ? r.x
                           : column == 1 ? r.x + (r.width - l.width) * 0.5f
                                         : r.xMax() - l.width);
    const float baseline = std::round(top - l.ascent);
    for (size_t k = l.begin; k < l.end; ++k) {
      const Styled& c = chars_[k];
      const Glyph& g = atlas_.Get(c.style, c.size, c.character);
      if (!g.empty) {
        // A glyph bitmap spans its font's full height, its top at the font's ascent.
        const float glyphTop = baseline + atlas_.Ascent(c.style, c.size);
        out_.push_back({{pen + g.offsetX, glyphTop - g.height, g.width, g.height}, g.uv, c.color});
      }
      pen += g.advance;
    }
    top -= l.height;
  }
}

const std::vector<PlacedGlyph>& TextLayout::Layout(const TextBlock& block) {
  out_.clear();
  if (!block.text) return out_;
  Decode(block);
  BreakLines(block.wrap ? block.rect.width : 0.f);
  Place(block);
  return out_;
}

}  // namespace engine
