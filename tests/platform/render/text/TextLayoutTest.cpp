// Label layout: styled runs keep their colours and sizes, tags are not drawn, long text wraps
// inside the rectangle, and alignment places the lines.
#include "platform/render/text/FontSet.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  FontSet fonts{FontSet::DefaultFolder()};
  GlyphAtlas atlas{fonts};
  TextLayout layout{atlas};
  RichTextLayout runs;

  const std::vector<PlacedGlyph>& Lay(const char* text, Rect rect = {0, 0, 400, 100},
                                      TextAnchor alignment = TextAnchor::UpperLeft) {
    ParseRichText(text, true, Color::White(), 24, FontStyle::Normal, runs);
    TextBlock block;
    block.text = &runs;
    block.rect = rect;
    block.alignment = alignment;
    return layout.Layout(block);
  }
};

TEST_F(TextLayoutTest, RunsKeepTheirColoursAndSizesAndTagsAreNotDrawn) {
  struct Case {
    const char* text;
    size_t glyphs;
  };
  const Case cases[] = {{"<b>ab</b>", 2},
                        {"<color=#ff0000>a</color>b", 2},
                        {"<size=40>a</size>", 1},
                        {"<i>a b</i>", 2} /* a space has no bitmap */,
                        {"héllo", 5}};
  for (const Case& c : cases) EXPECT_EQ(Lay(c.text).size(), c.glyphs) << c.text;

  const auto& red = Lay("<color=#ff0000>a</color>b");
  EXPECT_EQ(red[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(red[1].color, Color::White());
  const float small = Lay("a")[0].screen.height;
  EXPECT_GT(Lay("<size=48>a</size>")[0].screen.height, small * 1.5f);
}

TEST_F(TextLayoutTest, LongTextWrapsInsideTheRectangle) {
  const Rect box{10, 10, 200, 400};
  const auto& glyphs = Lay("the quick brown fox jumps over the lazy dog again and again", box);
  float lowest = 1e9f;
  for (const PlacedGlyph& g : glyphs) {
    EXPECT_GE(g.screen.x, box.x - 1);
    EXPECT_LE(g.screen.xMax(), box.xMax() + 1);
    lowest = std::min(lowest, g.screen.y);
  }
  EXPECT_LT(lowest, box.yMax() - 3 * 24) << "expected several lines";
  // A word longer than the line is cut, not lost.
  EXPECT_EQ(Lay("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", {0, 0, 120, 400}).size(),
            52u);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLine) {
  const Rect box{0, 0, 400, 100};
  auto centreX = [&](TextAnchor a) {
    const auto& g = Lay("Hi", box, a);
    return (g.front().screen.x + g.back().screen.xMax()) * 0.5f;
  };
  EXPECT_LT(centreX(TextAnchor::MiddleLeft), 50);
  EXPECT_NEAR(centreX(TextAnchor::MiddleCenter), 200, 4);
  EXPECT_GT(centreX(TextAnchor::MiddleRight), 350);
}

}  // namespace
}  // namespace engine
