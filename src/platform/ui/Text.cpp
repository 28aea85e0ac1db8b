#include "platform/ui/Text.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/UiChecks.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(Text);

// Larger sizes than this are a slip in the data, not a label.
constexpr int kMaxFontSize = 1024;

void Text::EngineAwake() {
  fontSize_ = CheckedRange(*this, "fontSize", fontSize_, 1, kMaxFontSize);
  Graphic::EngineAwake();
}

void Text::SetText(std::string_view text) {
  text_.assign(text);
}
void Text::SetFontSize(int size) {
  fontSize_ = std::clamp(size, 1, kMaxFontSize);
}
void Text::SetFontStyle(FontStyle style) {
  fontStyle_ = style;
}
void Text::SetSupportRichText(bool on) {
  richText_ = on;
}

const RichTextLayout& Text::layout() const {
  // Fields may be set by the loader or the setters; compare against what was parsed last.
  if (parsedText_ != text_ || !(parsedColor_ == color_) || parsedSize_ != fontSize_ ||
      parsedStyle_ != fontStyle_ || parsedRich_ != richText_) {
    ParseRichText(text_, richText_, color_, fontSize_, fontStyle_, layout_);
    parsedText_ = text_;
    parsedColor_ = color_;
    parsedSize_ = fontSize_;
    parsedStyle_ = fontStyle_;
    parsedRich_ = richText_;
  }
  return layout_;
}

}  // namespace engine
