// A behaviour for the showcase scene: a canvas of every kind of UI drawing (solid and sprite
// images, tints, nine-slice panels, filled bars and dials, a half-transparent group, the iris,
// and text in every size, style and colour), laid out from the screen's safe area.
#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Behaviour.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/gl/RenderSystem.h"
#include "platform/time/Time.h"

#include <cmath>

namespace veltrane::app {
namespace {

using engine::Color;
using engine::Rect;
using engine::Sprite;
using engine::UiDrawList;
using engine::UiImageDraw;
using engine::UiTextAlign;
using engine::Vector2;

// The corners run round the rectangle from (x, y) by way of (xMax, y), so neighbours in the array
// share an edge; another order would cross the quad over itself.
void SetRect(UiImageDraw& d, const Rect& r) {
  d.corners[0] = {r.x, r.y};
  d.corners[1] = {r.xMax(), r.y};
  d.corners[2] = {r.xMax(), r.yMax()};
  d.corners[3] = {r.x, r.yMax()};
}

}  // namespace

// Registers one drawing callback with the RenderSystem while enabled. Each call of Fill lays the
// whole canvas out again from the current safe area, time and fields, so nothing drawn is
// remembered between calls and a changed size or field takes effect at the next one.
class ShowcaseCanvas : public engine::Behaviour {
 public:
  std::shared_ptr<Sprite> panel, button, coin, diamond, gear, knob, circle, iris;
  // Goes to both the group's panel and its label, so the two fade together.
  float groupAlpha = 0.5f;

  template <class F>
  static void Describe(F& f) {
    f("panel", &ShowcaseCanvas::panel)("button", &ShowcaseCanvas::button)(
        "coin", &ShowcaseCanvas::coin)("diamond", &ShowcaseCanvas::diamond)(
        "gear", &ShowcaseCanvas::gear)("knob", &ShowcaseCanvas::knob)(
        "circle", &ShowcaseCanvas::circle)("iris", &ShowcaseCanvas::iris)(
        "groupAlpha", &ShowcaseCanvas::groupAlpha);
  }

  // The callback holds a bare pointer to this object, so it must not outlive it; OnDisable
  // replaces it with an empty one. Without a RenderSystem nothing is registered.
  void OnEnable() override {
    if (auto* rs = engine::Engine::Current().GetSystem<engine::RenderSystem>())
      rs->SetUiSource([this](UiDrawList& list) { Fill(list); });
  }
  void OnDisable() override {
    if (auto* rs = engine::Engine::Current().GetSystem<engine::RenderSystem>()) rs->SetUiSource({});
  }

 private:
  // Returns the new draw so that a caller can set its type or fill. Callers do so at once, before
  // adding another draw: a reference into a growing list may not stay valid.
  UiImageDraw& Image(UiDrawList& list, const Rect& r, const std::shared_ptr<Sprite>& sprite,
                     const Color& color, float alpha = 1.f) {
    UiImageDraw& d = list.AddImage();
    SetRect(d, r);
    d.sprite = sprite;
    d.color = color;
    d.alpha = alpha;
    return d;
  }
  // The size is taken as given, so callers multiply it by the layout scale themselves.
  void Text(UiDrawList& list, const Rect& r, const char* text, float size, const Color& color,
            UiTextAlign align = UiTextAlign::MiddleCenter, bool bold = false, bool italic = false,
            float alpha = 1.f) {
    engine::UiTextDraw& t = list.AddText();
    t.rect = r;
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.align = align;
    t.bold = bold;
    t.italic = italic;
    t.alpha = alpha;
  }

  // Backgrounds are added before the icons and labels that lie on them; keep that order when
  // adding a draw.
  void Fill(UiDrawList& list) {
    const Rect safe = engine::Screen::safeArea();
    // Widths and heights share this one factor, so shapes keep their proportions: a safe area
    // twice the default width gives 2, and the 16-unit margin becomes 32 pixels.
    const float s =
        safe.width / engine::Screen::kDefaultWidth;  // scales the layout with the screen
    // Y grows upward, so the layout goes down from `top` by subtracting; `w` leaves the 16-unit
    // margin on both sides.
    const float left = safe.x + 16 * s, top = safe.yMax() - 16 * s, w = safe.width - 32 * s;
    const Color white = Color::White(), ink{0.15f, 0.17f, 0.22f, 1};

    // HUD strip: currency icons with amounts, the level label and the settings gear.
    Image(list, {left, top - 56 * s, w, 56 * s}, panel, {0.1f, 0.12f, 0.2f, 0.75f}).type =
        engine::UiImageType::Sliced;
    // A rectangle's y is its lower edge: the icon spans top - 48 to top - 8, which centres it in
    // the 56-unit strip.
    Image(list, {left + 8 * s, top - 48 * s, 40 * s, 40 * s}, coin, {1, 0.8f, 0.2f, 1});
    Text(list, {left + 52 * s, top - 52 * s, 90 * s, 48 * s}, "1250", 24 * s, white,
         UiTextAlign::MiddleLeft, true);
    Image(list, {left + 150 * s, top - 48 * s, 40 * s, 40 * s}, diamond, {0.4f, 0.85f, 1, 1});
    Text(list, {left + 194 * s, top - 52 * s, 60 * s, 48 * s}, "37", 24 * s, white,
         UiTextAlign::MiddleLeft, true);
    Text(list, {left + 250 * s, top - 52 * s, 150 * s, 48 * s},
         "<b>Level</b> <color=#ffd24a>12</color>", 26 * s, white);
    // Placed from the strip's right end: 48 units back with a width of 40 leaves 8 units of space.
    Image(list, {left + w - 48 * s, top - 48 * s, 40 * s, 40 * s}, gear, white);

    // A nine-slice panel with labels of every style.
    const Rect card{left, top - 330 * s, w, 262 * s};
    // The card's upper edge is at top - 330 + 262 = top - 68, which leaves 12 units below the HUD
    // strip.
    Image(list, card, panel, {0.97f, 0.96f, 0.93f, 1}).type = engine::UiImageType::Sliced;
    // The lower edge of the first text row; the row is 44 units tall, so it starts 6 units under
    // the card's upper edge.
    float y = card.yMax() - 50 * s;
    // Sizes are in layout units and are scaled when drawn, so the pixel counts in the labels are
    // exact only at scale 1.
    const struct {
      const char* text;
      float size;
      bool bold, italic;
    } styles[] = {{"Regular 18 px", 18, false, false},
                  {"Bold 24 px", 24, true, false},
                  {"Italic 28 px", 28, false, true},
                  {"Bold italic 32 px", 32, true, true}};
    for (const auto& st : styles) {
      Text(list, {card.x + 24 * s, y, card.width - 48 * s, 44 * s}, st.text, st.size * s, ink,
           UiTextAlign::MiddleLeft, st.bold, st.italic);
      y -= 40 * s;
    }
    // After four steps of 40, `y` is 210 units below the card's upper edge. This box then spans
    // 170 to 250 units below it: it begins where the last row ends and stops 12 units above the
    // card's lower edge.
    Text(list, {card.x + 24 * s, y - 40 * s, card.width - 48 * s, 80 * s},
         "Rich text: <color=#d84a3a>red</color>, <b>bold</b>, <i>italic</i> and "
         "<size=30>big</size> words wrap inside the rectangle.",
         20 * s, ink, UiTextAlign::UpperLeft);

    // Buttons, a switch with its knob, a filled bar and a radial dial.
    const float row = safe.y + 130 * s;
    Image(list, {left, row, 150 * s, 64 * s}, button, {0.29f, 0.69f, 0.31f, 1}).type =
        engine::UiImageType::Sliced;
    Text(list, {left, row, 150 * s, 64 * s}, "<b>NEXT</b>", 26 * s, white);
    Image(list, {left + 170 * s, row + 12 * s, 80 * s, 40 * s}, button, {0.3f, 0.6f, 0.95f, 1})
        .type = engine::UiImageType::Sliced;
    // Maps the sine from -1..1 to 0..1, then to 0..40 units: the 80-unit track less the 40-unit
    // knob, so the knob never leaves the track. At 2 radians a second a full swing takes about 3.1
    // seconds.
    const float knobX =
        left + 170 * s + (std::sin(engine::Time::time() * 2.f) * 0.5f + 0.5f) * 40 * s;
    Image(list, {knobX, row + 12 * s, 40 * s, 40 * s}, knob, white);
    const Rect bar{left + 270 * s, row + 20 * s, 150 * s, 24 * s};
    // The dark backing uses the same rectangle as the fill and goes in first, so the unfilled 35%
    // shows it.
    Image(list, bar, nullptr, {0.2f, 0.2f, 0.25f, 1});
    UiImageDraw& fill = Image(list, bar, nullptr, {1, 0.75f, 0.1f, 1});
    fill.type = engine::UiImageType::Filled;
    fill.fillAmount = 0.65f;
    // A fill of 0.7 on a full circle covers 252 of its 360 degrees.
    UiImageDraw& dial =
        Image(list, {left + w - 64 * s, row, 64 * s, 64 * s}, circle, {0.9f, 0.3f, 0.5f, 1});
    dial.type = engine::UiImageType::Filled;
    dial.fillMethod = engine::UiFillMethod::Radial360;
    dial.fillAmount = 0.7f;

    // A canvas group at half alpha: a tinted panel with a label.
    const Rect group{left, safe.y + 24 * s, w - 130 * s, 90 * s};
    Image(list, group, panel, {0.2f, 0.3f, 0.6f, 1}, groupAlpha).type = engine::UiImageType::Sliced;
    Text(list, group, "A group at half alpha", 22 * s, white, UiTextAlign::MiddleCenter, false,
         false, groupAlpha);

    // The iris: a ring whose round opening shows the scene, darkening the corners.
    const float d = 110 * s;
    // The group above stops 130 units short of the right edge and this square is 110 wide, which
    // leaves a gap of 20. Both are centred 69 units above the safe area's lower edge.
    Image(list, {left + w - d, safe.y + 14 * s, d, d}, iris, {0, 0, 0, 0.85f});
  }
};

ENGINE_COMPONENT(ShowcaseCanvas);

}  // namespace veltrane::app
