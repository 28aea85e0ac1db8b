#include "platform/ui/RichText.h"

#include <array>
#include <charconv>

namespace engine {
namespace {

// Styles nest as deep as a label reasonably needs; deeper opening tags are kept as text.
constexpr int kMaxNesting = 16;

enum class TagKind { Bold, Italic, Color, Size };

struct StyleState {
  Color color;
  int size;
  int bold;    // open <b> count
  int italic;  // open <i> count
};

struct OpenTag {
  TagKind kind;
  Color previousColor;
  int previousSize;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float channels[4] = {0, 0, 0, 1};
  for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
    const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  out = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

bool ParsePositiveInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v <= 0) return false;
  out = v;
  return true;
}

class Parser {
 public:
  Parser(const StyleState& base, RichTextLayout& out) : state_(base), out_(out) {}

  // Applies the tag between '<' and '>' (without them); false if it is not a tag we know.
  bool ApplyTag(std::string_view tag) {
    if (!tag.empty() && tag[0] == '/') return Close(tag.substr(1));
    if (depth_ == kMaxNesting) return false;
    if (tag == "b") return Open(TagKind::Bold);
    if (tag == "i") return Open(TagKind::Italic);
    if (tag.substr(0, 6) == "color=") {
      Color c;
      if (!ParseHexColor(Unquote(tag.substr(6)), c)) return false;
      Open(TagKind::Color);
      state_.color = c;
      return true;
    }
    if (tag.substr(0, 5) == "size=") {
      int size = 0;
      if (!ParsePositiveInt(Unquote(tag.substr(5)), size)) return false;
      Open(TagKind::Size);
      state_.size = size;
      return true;
    }
    return false;
  }

  void Append(std::string_view text) {
    if (text.empty()) return;
    const bool bold = state_.bold > 0, italic = state_.italic > 0;
    if (!out_.runs.empty()) {
      TextRun& last = out_.runs.back();
      if (last.begin + last.length == out_.plain.size() && last.color == state_.color &&
          last.size == state_.size && last.bold == bold && last.italic == italic) {
        out_.plain.append(text);
        last.length += static_cast<uint32_t>(text.size());
        return;
      }
    }
    out_.runs.push_back({static_cast<uint32_t>(out_.plain.size()),
                         static_cast<uint32_t>(text.size()), state_.color, state_.size, bold,
                         italic});
    out_.plain.append(text);
  }

 private:
  static std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      return v.substr(1, v.size() - 2);
    return v;
  }

  bool Open(TagKind kind) {
    stack_[depth_++] = {kind, state_.color, state_.size};
    if (kind == TagKind::Bold) ++state_.bold;
    if (kind == TagKind::Italic) ++state_.italic;
    return true;
  }

  // Closes the innermost open tag of that kind (tags closed out of order still close).
  bool Close(std::string_view name) {
    TagKind kind;
    if (name == "b")
      kind = TagKind::Bold;
    else if (name == "i")
      kind = TagKind::Italic;
    else if (name == "color")
      kind = TagKind::Color;
    else if (name == "size")
      kind = TagKind::Size;
    else
      return false;
    for (int i = depth_ - 1; i >= 0; --i) {
      if (stack_[i].kind != kind) continue;
      if (kind == TagKind::Bold) --state_.bold;
      if (kind == TagKind::Italic) --state_.italic;
      // Restore the value from before this tag, then carry inner tags' saved values across.
      if (kind == TagKind::Color || kind == TagKind::Size) {
        Restore(i);
      }
      for (int j = i; j + 1 < depth_; ++j) stack_[j] = stack_[j + 1];
      --depth_;
      return true;
    }
    return false;
  }

  void Restore(int index) {
    const OpenTag& closing = stack_[index];
    // An inner tag of the same kind still open keeps its own value; it will restore to ours.
    for (int j = index + 1; j < depth_; ++j) {
      if (stack_[j].kind == closing.kind) {
        if (closing.kind == TagKind::Color)
          stack_[j].previousColor = closing.previousColor;
        else
          stack_[j].previousSize = closing.previousSize;
        return;
      }
    }
    if (closing.kind == TagKind::Color)
      state_.color = closing.previousColor;
    else
      state_.size = closing.previousSize;
  }

  StyleState state_;
  RichTextLayout& out_;
  std::array<OpenTag, kMaxNesting> stack_{};
  int depth_ = 0;
};

}  // namespace

void ParseRichText(std::string_view text, bool richText, const Color& baseColor, int baseSize,
                   FontStyle baseStyle, RichTextLayout& out) {
  out.plain.clear();
  out.runs.clear();
  const bool bold = baseStyle == FontStyle::Bold || baseStyle == FontStyle::BoldAndItalic;
  const bool italic = baseStyle == FontStyle::Italic || baseStyle == FontStyle::BoldAndItalic;
  Parser parser({baseColor, baseSize, bold ? 1 : 0, italic ? 1 : 0}, out);
  if (!richText) {
    parser.Append(text);
    return;
  }
  size_t start = 0;  // of the text not yet appended
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) break;
    const std::string_view before = text.substr(start, i - start);
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    // Append the text before the tag with the style it had, then switch.
    if (tag.find('<') == std::string_view::npos) {
      parser.Append(before);
      if (parser.ApplyTag(tag)) {
        start = i = close + 1;
        continue;
      }
      start = i;  // not a tag: keep "<" as text and look on after it
    }
    ++i;
  }
  parser.Append(text.substr(start));
}

}  // namespace engine
