// Rich-text markup: splits "<b>Level</b> <color=#FFCC00>5</color>" into runs of plain text with
// one style each, which the renderer draws one after another. Tags: <b>, <i>, <color=#RRGGBB>
// (or #RRGGBBAA), <size=N> and their closing forms; they nest. A malformed or unknown tag, or a
// closing tag with nothing open, stays in the text as written.
#pragma once

#include "platform/math/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct TextRun {
  uint32_t begin = 0;  // into the plain text
  uint32_t length = 0;
  Color color;
  int size = 0;
  bool bold = false;
  bool italic = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct RichTextLayout {
  std::string plain;          // the text without tags
  std::vector<TextRun> runs;  // in order, covering `plain`; no empty runs
  std::string_view RunText(const TextRun& run) const {
    return std::string_view(plain).substr(run.begin, run.length);
  }
};

// Parses `text` into `out`, reusing its storage. Runs start from the label's own colour, size
// and style. With `richText` false the whole text is one run, tags included.
void ParseRichText(std::string_view text, bool richText, const Color& baseColor, int baseSize,
                   FontStyle baseStyle, RichTextLayout& out);

}  // namespace engine
