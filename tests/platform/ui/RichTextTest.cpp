/*
 * Checks how marked-up label text is split into styled runs, first through the parser alone and
 * then through a live Text component. Runs parses a string with white and size 20 as the base
 * style, and Describe flattens each resulting run into one string, so a whole parse can be
 * compared with a short list in the case table. Alpha is not part of that string and gets a check
 * of its own.
 */
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// A run written as "text|size|b|i|RRGGBB" for compact expectations.
std::string Describe(const RichTextLayout& l, const TextRun& r) {
  auto hex = [](float v) {
    const char* digits = "0123456789ABCDEF";
    // Adding 0.5 rounds to the nearest step, so a channel stored slightly under 204 / 255 still
    // prints as CC. Channels must lie between 0 and 1, since a larger value would index past the
    // sixteen digits.
    const int n = static_cast<int>(v * 255.f + 0.5f);
    return std::string{digits[n / 16], digits[n % 16]};
  };
  // The separators stay when a style is off, as in x|40||i|FFFFFF for italic without bold. The run
  // must belong to the layout passed in, which supplies its text.
  return std::string(l.RunText(r)) + "|" + std::to_string(r.size) + "|" + (r.bold ? "b" : "") +
         "|" + (r.italic ? "i" : "") + "|" + hex(r.color.r) + hex(r.color.g) + hex(r.color.b);
}

std::vector<std::string> Runs(const std::string& text, bool rich = true,
                              FontStyle style = FontStyle::Normal) {
  RichTextLayout l;
  ParseRichText(text, rich, Color::White(), 20, style, l);
  std::vector<std::string> out;
  for (const TextRun& r : l.runs) out.push_back(Describe(l, r));
  return out;
}

using V = std::vector<std::string>;

TEST(RichTextTest, ParsesTagsIntoStyledRuns) {
  struct Case {
    std::string text;
    V want;
  };
  // Where no characters are left to show, as with an empty string or an empty pair of bold tags,
  // the result is no runs at all, not one empty run.
  const Case cases[] = {
      {"Level 5", {"Level 5|20|||FFFFFF"}},
      {"<b>Level</b> 5", {"Level|20|b||FFFFFF", " 5|20|||FFFFFF"}},
      {"<color=#FFCC00>+25</color>", {"+25|20|||FFCC00"}},
      {"<size=40><i>x</i>100</size>", {"x|40||i|FFFFFF", "100|40|||FFFFFF"}},
      // Nesting: the inner colour ends, the outer one comes back.
      {"<color=#FF0000>a<color=#00FF00>b</color>c</color>",
       {"a|20|||FF0000", "b|20|||00FF00", "c|20|||FF0000"}},
      // Tags closed out of order still close.
      {"<b><i>x</b>y</i>z", {"x|20|b|i|FFFFFF", "y|20||i|FFFFFF", "z|20|||FFFFFF"}},
      // An unclosed tag runs to the end; quoted values are accepted.
      {"<size=\"30\">big", {"big|30|||FFFFFF"}},
      // Malformed, unknown or unmatched tags stay as written.
      {"a<u>b</u>", {"a<u>b</u>|20|||FFFFFF"}},
      {"<color=red>x</color>", {"<color=red>x</color>|20|||FFFFFF"}},
      {"<size=0>x", {"<size=0>x|20|||FFFFFF"}},
      {"1 < 2 <b>3", {"1 < 2 |20|||FFFFFF", "3|20|b||FFFFFF"}},
      {"x</b>", {"x</b>|20|||FFFFFF"}},
      {"<b", {"<b|20|||FFFFFF"}},
      {"", {}},
      {"<b></b>", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Runs(c.text), c.want) << c.text;

  EXPECT_EQ(Runs("<b>x</b>", false), V{"<b>x</b>|20|||FFFFFF"}) << "rich text off keeps tags";
  EXPECT_EQ(Runs("x</b>y", true, FontStyle::BoldAndItalic), V{"x</b>y|20|b|i|FFFFFF"})
      << "the label's own style is the base; a stray closing tag does not undo it";
  RichTextLayout alpha;
  ParseRichText("<color=#11223380>x", true, Color::White(), 20, FontStyle::Normal, alpha);
  EXPECT_NEAR(alpha.runs.at(0).color.a, 128.f / 255.f, 1e-6f);
}

using TextLabelTest = testing_support::EngineTest;

TEST_F(TextLabelTest, LabelReparsesWhenTextOrStyleChanges) {
  GameObject* go = GameObject::Create("label");
  Text* text = go->AddComponent<Text>();
  text->SetText("<b>Level</b> 1");
  // The size is changed after the text, so the runs must come out at 30 and not at the size in
  // force when the text was set.
  text->SetFontSize(30);
  ASSERT_EQ(text->layout().runs.size(), 2u);
  EXPECT_EQ(text->layout().plain, "Level 1");
  EXPECT_EQ(text->layout().runs[0].size, 30);
  text->SetText("Level 2");
  text->SetColor(Color(1, 0, 0, 1));
  // The new text has no tags, so a single run is left, and it must carry the red that was set
  // after the text.
  ASSERT_EQ(text->layout().runs.size(), 1u);
  EXPECT_EQ(text->layout().runs[0].color, Color(1, 0, 0, 1));
}

}  // namespace
