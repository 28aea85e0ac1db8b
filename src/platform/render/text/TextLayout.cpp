#include "platform/render/text/TextLayout.h"

#include <algorithm>
#include <cstdlib>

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

bool ParseHexColor(std::string_view v, Color& out) {
  if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
  float c[4] = {0, 0, 0, 1};
  for (size_t k = 0; k + 1 < v.size(); k += 2) {
    const std::string pair(v.substr(k + 1, 2));
    char* end = nullptr;
    const long n = std::strtol(pair.c_str(), &end, 16);
    if (end != pair.c_str() + 2) return false;
    c[k / 2] = static_cast<float>(n) / 255.f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

bool NamedColor(std::string_view v, Color& out) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static const Named kNames[] = {{"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
                                 {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},
                                 {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
                                 {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
  for (const auto& n : kNames)
    if (n.name == v) return out = n.color, true;
  return false;
}

Color Times(const Color& c, float alpha) {
  return {c.r, c.g, c.b, c.a * alpha};
}

}  // namespace

void TextLayout::Parse(const UiTextDraw& label) {
  chars_.clear();
  bool bold = label.bold, italic = label.italic;
  int boldDepth = 0, italicDepth = 0;
  // Small fixed stacks: deeper nesting than this keeps the innermost value.
  constexpr int kDepth = 16;
  Color colors[kDepth];
  int sizes[kDepth];
  int colorTop = 0, sizeTop = 0;
  colors[0] = Times(label.color, label.alpha);
  sizes[0] = static_cast<int>(label.fontSize + 0.5f);
  const std::string_view s = label.text;
  for (size_t i = 0; i < s.size();) {
    if (label.richText && s[i] == '<') {
      const size_t close = s.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = s.substr(i + 1, close - i - 1);
        bool known = true;
        Color c;
        if (tag == "b")
          ++boldDepth;
        else if (tag == "/b")
          boldDepth = std::max(0, boldDepth - 1);
        else if (tag == "i")
          ++italicDepth;
        else if (tag == "/i")
          italicDepth = std::max(0, italicDepth - 1);
        else if (tag.substr(0, 6) == "color=" &&
                 (ParseHexColor(tag.substr(6), c) || NamedColor(tag.substr(6), c)))
          colors[colorTop = std::min(colorTop + 1, kDepth - 1)] = Times(c, label.alpha);
        else if (tag == "/color")
          colorTop = std::max(0, colorTop - 1);
        else if (tag.substr(0, 5) == "size=" && std::atoi(std::string(tag.substr(5)).c_str()) > 0)
          sizes[sizeTop = std::min(sizeTop + 1, kDepth - 1)] =
              std::atoi(std::string(tag.substr(5)).c_str());
        else if (tag == "/size")
          sizeTop = std::max(0, sizeTop - 1);
        else
          known = false;
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    const char32_t ch = DecodeUtf8(s, i);
    chars_.push_back({ch, MakeFontStyle(bold || boldDepth > 0, italic || italicDepth > 0),
                      sizes[sizeTop], colors[colorTop]});
  }
}

void TextLayout::BreakLines(float width) {
  lines_.clear();
  size_t begin = 0;
  while (begin <= chars_.size()) {
    Line line{begin, begin, 0, 0, 0};
    float pen = 0;
    size_t lastSpace = SIZE_MAX;
    size_t i = begin;
    for (; i < chars_.size() && chars_[i].character != U'\n'; ++i) {
      const Styled& c = chars_[i];
      const float advance = atlas_.Get(c.style, c.size, c.character).advance;
      if (width > 0 && pen + advance > width && i > begin && c.character != U' ') {
        if (lastSpace != SIZE_MAX) i = lastSpace;  // break at the last space, dropping it
        break;
      }
      if (c.character == U' ') lastSpace = i;
      pen += advance;
    }
    line.end = i;
    lines_.push_back(line);
    if (i >= chars_.size()) break;
    begin = i + 1;  // skip the newline or the space broken at
  }
  for (Line& l : lines_) {
    float w = 0, h = 0, a = 0;
    for (size_t k = l.begin; k < l.end; ++k) {
      const Styled& c = chars_[k];
      w += atlas_.Get(c.style, c.size, c.character).advance;
      h = std::max(h, atlas_.LineHeight(c.style, c.size));
      a = std::max(a, atlas_.Ascent(c.style, c.size));
    }
    if (l.begin == l.end) {  // an empty line keeps the label's own height
      const int size = chars_.empty() ? 16 : chars_[std::min(l.begin, chars_.size() - 1)].size;
      h = atlas_.LineHeight(FontStyle::Regular, size);
      a = atlas_.Ascent(FontStyle::Regular, size);
    }
    l.width = w;
    l.height = h;
    l.ascent = a;
  }
}

void TextLayout::Place(const UiTextDraw& label) {
  out_.clear();
  float total = 0;
  for (const Line& l : lines_) total += l.height;
  const int column = static_cast<int>(label.align) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(label.align) / 3;     // 0 upper, 1 middle, 2 lower
  const Rect& r = label.rect;
  float top = row == 0 ? r.yMax() : row == 1 ? r.y + (r.height + total) * 0.5f : r.y + total;
  for (const Line& l : lines_) {
    float pen = column == 0   ? r.x
                : column == 1 ? r.x + (r.width - l.width) * 0.5f
                              : r.xMax() - l.width;
    const float baseline = top - l.ascent;
    for (size_t k = l.begin; k < l.end; ++k) {
      const Styled& c = chars_[k];
      const Glyph& g = atlas_.Get(c.style, c.size, c.character);
      if (!g.empty) {
        // A glyph bitmap spans the font's full height, its top at the font's ascent.
        const float glyphTop = baseline + atlas_.Ascent(c.style, c.size);
        out_.push_back({{pen + g.offsetX, glyphTop - g.height, g.width, g.height}, g.uv, c.color});
      }
      pen += g.advance;
    }
    top -= l.height;
  }
}

const std::vector<PlacedGlyph>& TextLayout::Layout(const UiTextDraw& label) {
  Parse(label);
  BreakLines(label.wrap ? label.rect.width : 0.f);
  Place(label);
  return out_;
}

}  // namespace engine
