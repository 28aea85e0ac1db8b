// The UI canvases are painted on top in screen pixels: a label's glyphs land inside its
// rectangle, a canvas group at alpha 0 hides the panel it holds, a label on a scaled canvas is
// as sharp as one of its size on screen, and a frame that outgrows the glyph atlas is still
// drawn right.
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "GlWindowTest.h"

namespace engine::testing {
namespace {

class UiDrawing : public GlWindowTest {
 protected:
  // An element of the given screen rectangle under a canvas that fills the screen.
  GameObject* Element(const char* name, const Rect& r, GameObject* parent = nullptr) {
    if (!canvas_) {
      canvas_ = GameObject::Create("Canvas");
      canvas_->AddComponent<Canvas>();
    }
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&(parent ? parent : canvas_)->transform(), false);
    RectTransform& rt = RequireRect(*go);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({r.width, r.height});
    rt.SetAnchoredPosition(parent ? Vector2(0, 0) : Vector2(r.x, r.y));
    return go;
  }
  GameObject* canvas_ = nullptr;
};

bool Lit(const Rgba& p) {
  return p.r + p.g + p.b > 60;
}

TEST_F(UiDrawing, LabelPixelsFallInsideItsRectangle) {
  const Rect box{100, 400, 300, 80};
  auto* label = Element("Label", box)->AddComponent<Text>();
  label->SetText("<b>Level</b> <color=#ffcc00>12</color>");
  label->SetFontSize(40);
  label->SetAlignment(TextAnchor::MiddleCenter);
  Draw();
  int inside = 0, outside = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (Lit(At(x, y))) ++(box.Contains({x + 0.5f, y + 0.5f}) ? inside : outside);
  EXPECT_GT(inside, 300) << "the label drew too little";
  EXPECT_EQ(outside, 0);
}

TEST_F(UiDrawing, GroupAlphaZeroHidesAPanel) {
  GameObject* panel = Element("Panel", {50, 50, 200, 200});
  panel->AddComponent<Image>()->SetColor({0.9f, 0.9f, 0.9f, 1});
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* label = Element("Label", {50, 50, 200, 200}, panel)->AddComponent<Text>();
  label->SetText("Panel");
  for (const float alpha : {1.f, 0.5f, 0.f}) {
    SCOPED_TRACE(alpha);
    group->SetAlpha(alpha);
    Draw();
    EXPECT_EQ(Lit(At(150, 150)), alpha > 0.f);
    EXPECT_FALSE(Lit(At(300, 300)));
  }
}

// A canvas at two pixels per unit rasterises its labels at twice their font size: the picture is
// the one a label of twice the size draws on a plain canvas, pixel for pixel (a bitmap of the
// small size stretched would differ at every edge).
TEST_F(UiDrawing, AScaledCanvasDrawsItsLabelsAsSharpAsLabelsOfThatSize) {
  auto draw = [&](float scale, int fontSize, const Rect& box) {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    if (scale != 1.f) root->AddComponent<CanvasScaler>()->SetScaleFactor(scale);
    canvas_ = root;
    auto* label = Element("Label", box)->AddComponent<Text>();
    label->SetText("Settings <b>42</b>");
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAnchor::MiddleCenter);
    Draw();
    engine::DestroyImmediate(root);
    canvas_ = nullptr;
    return pixels;
  };
  const std::vector<uint8_t> scaled = draw(2.f, 23, {30, 200, 200, 50});
  const std::vector<uint8_t> plain = draw(1.f, 46, {60, 400, 400, 100});
  int lit = 0;
  for (size_t i = 0; i < plain.size(); i += 4) lit += plain[i] + plain[i + 1] + plain[i + 2] > 60;
  EXPECT_GT(lit, 1000) << "the label drew too little";
  EXPECT_TRUE(scaled == plain) << "the scaled label differs from the label of its screen size";
}

TEST_F(UiDrawing, AFrameThatOutgrowsTheGlyphAtlasIsDrawnRight) {
  // Big glyphs of many letters: more than the first atlas holds, so it grows during the frame.
  auto* label = Element("Label", {0, 0, 540, 960})->AddComponent<Text>();
  label->SetText("ABCDEFGHIJKLM NOPQRSTUVWXYZ abcdefghijklm nopqrstuvwxyz 0123456789");
  label->SetFontSize(150);
  label->SetAlignment(TextAnchor::UpperLeft);
  Draw();
  const std::vector<uint8_t> first = pixels;
  Draw();
  EXPECT_TRUE(first == pixels) << "the frame that grew the atlas showed other glyphs";
  int lit = 0;
  for (size_t i = 0; i < first.size(); i += 4) lit += first[i] + first[i + 1] + first[i + 2] > 60;
  EXPECT_GT(lit, 20000);
}

}  // namespace
}  // namespace engine::testing
