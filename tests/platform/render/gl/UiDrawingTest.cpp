// The UI canvases are painted on top in screen pixels: a label's glyphs land inside its
// rectangle, and a canvas group at alpha 0 hides the panel it holds.
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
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

}  // namespace
}  // namespace engine::testing
