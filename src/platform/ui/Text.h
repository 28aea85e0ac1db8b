// Text: a label with a colour, a font size, a style and an alignment inside its rectangle.
// With rich text on, simple markup tags style parts of it (see RichText.h); the parsed runs are
// rebuilt only when the text or the style changes.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiTypes.h"

#include <string>

namespace engine {

ENGINE_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic)

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on);

  // The runs to draw; colours are the label's colour or a tag's (the tint and alpha are applied
  // by the renderer from the draw item).
  const RichTextLayout& layout() const;

  bool HasVisibleContent() const override { return !text_.empty(); }
  const Text* AsText() const override { return this; }

  template <class F>
  static void Describe(F& f) {
    Graphic::Describe(f);
    f("text", &Text::text_);
    f("fontSize", &Text::fontSize_);
    f("fontStyle", &Text::fontStyle_);
    f("alignment", &Text::alignment_);
    f("richText", &Text::richText_);
  }

 private:
  std::string text_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  mutable RichTextLayout layout_;
  mutable std::string parsedText_;
  mutable Color parsedColor_;
  mutable int parsedSize_ = -1;
  mutable FontStyle parsedStyle_ = FontStyle::Normal;
  mutable bool parsedRich_ = true;

 protected:
  void EngineAwake() override;
};

}  // namespace engine
