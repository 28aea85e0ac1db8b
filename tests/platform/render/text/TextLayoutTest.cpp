// Label layout: styled runs keep their colours and sizes, tags are not drawn, long text wraps
// inside the rectangle, alignment places the lines, a scaled canvas's labels are rendered at their
// size on screen, and the atlas grows when big glyphs fill it.
#include "platform/render/text/FontSet.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  FontSet fonts{FontSet::DefaultFolder()};
  GlyphAtlas atlas{fonts};
  TextLayout layout{atlas};
  RichTextLayout runs;

  const std::vector<PlacedGlyph>& Lay(const char* text, Rect rect = {0, 0, 400, 100},
                                      TextAnchor alignment = TextAnchor::UpperLeft,
                                      float scale = 1.f) {
    ParseRichText(text, true, Color::White(), 24, FontStyle::Normal, runs);
    TextBlock block;
    block.text = &runs;
    block.rect = rect;
    block.alignment = alignment;
    block.scale = scale;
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

// On a canvas drawn at 2.5 pixels per unit a 24-unit label is a 60-pixel font, not a 24-pixel
// bitmap stretched: its glyphs are the ones a 60-pixel label gets, on whole pixels.
TEST_F(TextLayoutTest, AScaledLabelIsRenderedAtItsSizeOnScreen) {
  const std::vector<PlacedGlyph> scaled =
      Lay("Lg", {0, 0, 1000, 250}, TextAnchor::MiddleCenter, 2.5f);
  const std::vector<PlacedGlyph> plain =
      Lay("<size=60>Lg</size>", {0, 0, 1000, 250}, TextAnchor::MiddleCenter);
  ASSERT_EQ(scaled.size(), 2u);
  ASSERT_EQ(plain.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(scaled[i].screen, plain[i].screen) << i;
    EXPECT_EQ(scaled[i].uv, plain[i].uv) << i << ": the same bitmap in the atlas";
    EXPECT_EQ(scaled[i].screen.x, std::round(scaled[i].screen.x)) << "on a whole pixel";
    EXPECT_EQ(scaled[i].screen.y, std::round(scaled[i].screen.y));
  }
  EXPECT_GT(scaled[0].screen.height, Lay("L")[0].screen.height * 2.2f);
  // Wrapping measures the scaled glyphs: what fits on one line unscaled needs two at 2.5.
  const Rect narrow{0, 0, 300, 400};
  const auto lineCount = [](const std::vector<PlacedGlyph>& glyphs) {
    std::vector<float> rows;
    for (const PlacedGlyph& g : glyphs)
      if (std::find(rows.begin(), rows.end(), g.screen.yMax()) == rows.end())
        rows.push_back(g.screen.yMax());
    return rows.size();
  };
  EXPECT_EQ(lineCount(Lay("Sound Music", narrow)), 1u);
  EXPECT_EQ(lineCount(Lay("Sound Music", narrow, TextAnchor::UpperLeft, 2.5f)), 2u);
}

TEST_F(TextLayoutTest, TheAtlasGrowsWhenBigGlyphsFillItThenStartsOverAtItsLargest) {
  GlyphAtlas small(fonts, 256, 1024);
  const int start = small.generation();
  const Texture2D* first = small.texture().get();
  // Ten 200-pixel digits do not fit in 256 x 256.
  for (char32_t c = U'0'; c <= U'9'; ++c) small.Get(FontStyle::Bold, 200, c);
  EXPECT_GT(small.size(), 256);
  EXPECT_EQ(small.texture()->width(), small.size());
  EXPECT_NE(small.texture().get(), first) << "a new, larger texture";
  EXPECT_GT(small.generation(), start) << "glyphs laid out before must be laid out again";
  // Every digit is still there after the last growth.
  const Glyph& nine = small.Get(FontStyle::Bold, 200, U'9');
  EXPECT_FALSE(nine.empty);
  EXPECT_LE(nine.uv.xMax(), 1.f);
  // It never grows past its largest: there it starts over empty.
  for (int size = 300; size <= 512 && small.size() < 1024; size += 4)
    for (char32_t c = U'A'; c <= U'Z'; ++c) small.Get(FontStyle::Normal, size, c);
  EXPECT_EQ(small.size(), 1024);
  const int full = small.generation();
  for (int size = 400; size <= 512 && small.generation() == full; size += 2)
    for (char32_t c = U'a'; c <= U'z'; ++c) small.Get(FontStyle::Italic, size, c);
  EXPECT_GT(small.generation(), full);
  EXPECT_EQ(small.size(), 1024);
}

}  // namespace
}  // namespace engine
