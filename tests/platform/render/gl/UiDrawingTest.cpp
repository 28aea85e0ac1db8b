// The UI is painted on top in screen pixels: a label's glyphs land inside its rectangle, and a
// canvas group at alpha 0 hides what it holds.
#include "platform/render/Screen.h"
#include "platform/render/gl/UiDrawList.h"

#include "GlWindowTest.h"

namespace engine::testing {
namespace {

using UiDrawing = GlWindowTest;

bool Lit(const Rgba& p) {
  return p.r + p.g + p.b > 60;
}

TEST_F(UiDrawing, LabelPixelsFallInsideItsRectangle) {
  const Rect box{100, 400, 300, 80};
  render->SetUiSource([&](UiDrawList& list) {
    UiTextDraw& t = list.AddText();
    t.rect = box;
    t.text = "<b>Level</b> <color=#ffcc00>12</color>";
    t.fontSize = 40;
  });
  Draw();
  int inside = 0, outside = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (Lit(At(x, y))) ++(box.Contains({x + 0.5f, y + 0.5f}) ? inside : outside);
  EXPECT_GT(inside, 300) << "the label drew too little";
  EXPECT_EQ(outside, 0);
}

TEST_F(UiDrawing, GroupAlphaZeroHidesAPanel) {
  struct Case {
    float alpha;
    bool seen;
  };
  for (const Case c : {Case{1.f, true}, Case{0.5f, true}, Case{0.f, false}}) {
    SCOPED_TRACE(c.alpha);
    render->SetUiSource([&](UiDrawList& list) {
      UiImageDraw& panel = list.AddImage();
      const Vector2 corners[4] = {{50, 50}, {250, 50}, {250, 250}, {50, 250}};
      std::copy(corners, corners + 4, panel.corners);
      panel.color = {0.9f, 0.9f, 0.9f, 1};
      panel.alpha = c.alpha;
      UiTextDraw& label = list.AddText();
      label.rect = {50, 50, 200, 200};
      label.text = "Panel";
      label.alpha = c.alpha;
    });
    Draw();
    EXPECT_EQ(Lit(At(150, 150)), c.seen);
    EXPECT_FALSE(Lit(At(300, 300)));
  }
}

}  // namespace
}  // namespace engine::testing
