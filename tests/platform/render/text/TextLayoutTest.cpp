// Label layout: rich-text tags style the text without being drawn, long text wraps inside the
// rectangle, and alignment places the lines.
#include "platform/render/text/FontSet.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/TextLayout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  FontSet fonts{FontSet::DefaultFolder()};
  GlyphAtlas atlas{fonts};
  TextLayout layout{atlas};

  UiTextDraw Label(const char* text, Rect rect = {0, 0, 400, 100}) {
    UiTextDraw d;
    d.text = text;
    d.rect = rect;
    d.fontSize = 24;
    return d;
  }
};

TEST_F(TextLayoutTest, TagsStyleTheTextAndAreNotDrawn) {
  struct Case {
    const char* text;
    size_t glyphs;
  };
  const Case cases[] = {{"<b>ab</b>", 2},
                        {"<color=#ff0000>a</color>b", 2},
                        {"<size=40>a</size>", 1},
                        {"<i>a b</i>", 2},       // a space has no bitmap
                        {"<wave>a</wave>", 14},  // unknown tags are plain text
                        {"<b>a", 1}};
  for (const Case& c : cases) EXPECT_EQ(layout.Layout(Label(c.text)).size(), c.glyphs) << c.text;

  const auto& red = layout.Layout(Label("<color=#ff0000>a</color>b"));
  EXPECT_EQ(red[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(red[1].color, Color::White());
  const float small = layout.Layout(Label("a"))[0].screen.height;
  EXPECT_GT(layout.Layout(Label("<size=48>a</size>"))[0].screen.height, small * 1.5f);
}

TEST_F(TextLayoutTest, LongTextWrapsInsideTheRectangle) {
  const Rect box{10, 10, 200, 400};
  UiTextDraw d = Label("the quick brown fox jumps over the lazy dog again and again", box);
  d.align = UiTextAlign::UpperLeft;
  const auto& glyphs = layout.Layout(d);
  float lowest = 1e9f;
  for (const PlacedGlyph& g : glyphs) {
    EXPECT_GE(g.screen.x, box.x - 1);
    EXPECT_LE(g.screen.xMax(), box.xMax() + 1);
    lowest = std::min(lowest, g.screen.y);
  }
  EXPECT_LT(lowest, box.yMax() - 3 * 24) << "expected several lines";
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLine) {
  const Rect box{0, 0, 400, 100};
  auto centreX = [&](UiTextAlign align) {
    UiTextDraw d = Label("Hi", box);
    d.align = align;
    const auto& g = layout.Layout(d);
    return (g.front().screen.x + g.back().screen.xMax()) * 0.5f;
  };
  EXPECT_LT(centreX(UiTextAlign::MiddleLeft), 50);
  EXPECT_NEAR(centreX(UiTextAlign::MiddleCenter), 200, 4);
  EXPECT_GT(centreX(UiTextAlign::MiddleRight), 350);
}

}  // namespace
}  // namespace engine
