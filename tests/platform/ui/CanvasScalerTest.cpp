// Canvas scaling: the factor each mode gives, a canvas laid out for a reference resolution placed
// the same on larger screens, presses at scaled screen points reaching the right element, and a
// canvas without a scaler staying in screen pixels.
#include "UiFixture.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/DynamicJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

using namespace engine;
using testing_support::UiTest;

namespace {

class CanvasScalerTest : public UiTest {
 protected:
  // A canvas laid out for 540 x 960.
  CanvasScaler& ScaledCanvas(ScreenMatchMode match = ScreenMatchMode::Expand, float blend = 0) {
    canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540, 960});
    scaler->SetScreenMatchMode(match);
    scaler->SetMatchWidthOrHeight(blend);
    return *scaler;
  }
  static void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
  }
  GameObject* canvas = nullptr;
};

TEST_F(CanvasScalerTest, EachModeGivesItsFactor) {
  struct Case {
    const char* name;
    UiScaleMode mode;
    ScreenMatchMode match;
    float blend;
    Vector2 screen;
    float factor;
  };
  using M = ScreenMatchMode;
  constexpr UiScaleMode kScreen = UiScaleMode::ScaleWithScreenSize;
  const Case cases[] = {
      {"the reference itself", kScreen, M::MatchWidthOrHeight, 0, {540, 960}, 1},
      {"twice the reference", kScreen, M::MatchWidthOrHeight, 0, {1080, 1920}, 2},
      {"a tall phone, width", kScreen, M::MatchWidthOrHeight, 0, {1170, 2532}, 1170.f / 540},
      {"a tall phone, height", kScreen, M::MatchWidthOrHeight, 1, {1170, 2532}, 2532.f / 960},
      // The blend is geometric: twice as wide and half as tall meet at 1.
      {"a log blend", kScreen, M::MatchWidthOrHeight, 0.5f, {1080, 480}, 1},
      {"a browser viewport, expand", kScreen, M::Expand, 0, {390, 844}, 390.f / 540},
      {"a landscape window, expand", kScreen, M::Expand, 0, {1280, 720}, 720.f / 960},
      {"a landscape window, shrink", kScreen, M::Shrink, 0, {1280, 720}, 1280.f / 540},
      {"constant pixel size", UiScaleMode::ConstantPixelSize, M::Expand, 0, {1080, 1920}, 1},
  };
  auto* scaler = GameObject::Create("S")->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution({540, 960});
  for (const Case& c : cases) {
    scaler->SetUiScaleMode(c.mode);
    scaler->SetScreenMatchMode(c.match);
    scaler->SetMatchWidthOrHeight(c.blend);
    EXPECT_NEAR(scaler->FactorFor(c.screen), c.factor, 1e-4f) << c.name;
  }
  scaler->SetUiScaleMode(UiScaleMode::ConstantPixelSize);
  scaler->SetScaleFactor(1.5f);
  EXPECT_FLOAT_EQ(scaler->FactorFor({100, 100}), 1.5f);
  // A screen with no size (a minimised window) keeps the canvas usable.
  scaler->SetUiScaleMode(UiScaleMode::ScaleWithScreenSize);
  EXPECT_FLOAT_EQ(scaler->FactorFor({0, 0}), 1.f);
}

TEST_F(CanvasScalerTest, SettingsComeFromTheSceneAndBadOnesAreSaidAndReplaced) {
  Asset("scenes/Scaled.scene", R"({ "objects": [
    { "id": "menu", "name": "Menu", "components": [ { "type": "Canvas" },
        { "type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
          "referenceResolution": [500, 1000], "screenMatchMode": "MatchWidthOrHeight",
          "matchWidthOrHeight": 1 } ] },
    { "id": "label", "name": "Label", "parent": "menu", "components": [ { "type": "Text", "text": "x" } ] },
    { "id": "bad", "name": "Bad", "components": [ { "type": "Canvas" },
        { "type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
          "referenceResolution": [0, 960], "matchWidthOrHeight": 3 } ] } ] })");
  engine->scenes().buildList().Add("scenes/Scaled.scene");
  log::Capture log;
  engine->scenes().LoadSceneNow("Scaled");
  // 2000 / 1000 by height.
  const auto& items = engine->Get<UiSystem>().BuildDrawList();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].scale, 2.f) << "labels are told their canvas's scale";
  EXPECT_EQ(items[0].rect.width, 200.f) << "100 units wide";
  EXPECT_TRUE(
      log.Contains("CanvasScaler on 'Bad': referenceResolution 0 x 960 is not a positive "
                   "size; 800 x 600 is used",
                   log::Level::Warn));
  EXPECT_TRUE(log.Contains("matchWidthOrHeight 3 is outside 0 .. 1; 1 is used", log::Level::Warn));
}

// The same layout on a 9:16 screen of twice the size, and on taller and narrower phones: a corner
// badge keeps its place and size in canvas units, so its share of the screen's width is the same.
TEST_F(CanvasScalerTest, ALayoutForTheReferenceKeepsItsPlaceOnEveryScreen) {
  ScaledCanvas();
  GameObject* gear = MakeElement(canvas, "gear", {1, 1}, {-16, -16}, {72, 72}, {1, 1});
  GameObject* pill = MakeElement(canvas, "pill", {0.5f, 1}, {0, -24}, {240, 56}, {0.5f, 1});
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{540, 960}, Case{1080, 1920}, Case{1170, 2532}, Case{390, 844}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    Screen::SetSize(c.width, c.height);
    Step();
    const float k = static_cast<float>(c.width) / 540.f;  // Expand: these are all 9:16 or taller
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    ExpectRect(RectOf(*canvas)->worldRect(), {0, 0, w, h}, "the canvas covers the screen");
    EXPECT_NEAR(RectOf(*canvas)->size().x, 540.f, 0.01f);
    EXPECT_NEAR(RectOf(*canvas)->size().y, h / k, 0.01f);
    ExpectRect(RectOf(*gear)->worldRect(), {w - 88 * k, h - 88 * k, 72 * k, 72 * k}, "gear");
    ExpectRect(RectOf(*pill)->worldRect(), {w / 2 - 120 * k, h - 80 * k, 240 * k, 56 * k}, "pill");
    EXPECT_FALSE(RectOf(*gear)->worldRect().Overlaps(RectOf(*pill)->worldRect()));
  }
}

TEST_F(CanvasScalerTest, WithoutAScalerOrWithItOffTheCanvasIsInScreenPixels) {
  CanvasScaler& scaler = ScaledCanvas();
  GameObject* box = MakeElement(canvas, "box", {0, 0}, {0, 0}, {100, 100}, {0, 0});
  Screen::SetSize(1080, 1920);
  Step();
  EXPECT_NEAR(RectOf(*box)->worldRect().width, 200, 0.01f);
  scaler.SetEnabled(false);
  Step();
  EXPECT_NEAR(RectOf(*box)->worldRect().width, 100, 0.01f);
  EXPECT_EQ(canvas->transform().localScale(), Vector3(1, 1, 1));
  scaler.SetEnabled(true);
  scaler.SetScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
  scaler.SetMatchWidthOrHeight(1);            // 1920 / 960 as well
  scaler.SetReferenceResolution({540, 480});  // now 4
  Step();
  EXPECT_NEAR(RectOf(*box)->worldRect().width, 400, 0.01f);
  // A plain canvas beside it is untouched.
  GameObject* plain = MakeCanvas(1, "Plain");
  GameObject* other = MakeElement(plain, "other", {0, 0}, {0, 0}, {100, 100}, {0, 0});
  Step();
  EXPECT_NEAR(RectOf(*other)->worldRect().width, 100, 0.01f);
  EXPECT_NEAR(RectOf(*plain)->size().x, 1080, 0.01f);
}

class Clicks : public Behaviour, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { ++count; }
  int count = 0;
};

TEST_F(CanvasScalerTest, APressAtAScaledScreenPointReachesTheElementDrawnThere) {
  ScaledCanvas();
  Screen::SetSize(1170, 2532);
  const float k = 1170.f / 540.f;
  // Two buttons side by side in canvas units, 8 units apart.
  auto* left = MakeWith<Image>(canvas, "left", {200, 100}, {100, 60}, {0, 0});
  auto* right = MakeWith<Image>(canvas, "right", {308, 100}, {100, 60}, {0, 0});
  auto* leftClicks = left->gameObject().AddComponent<Clicks>();
  auto* rightClicks = right->gameObject().AddComponent<Clicks>();
  Step();
  // Just inside the right button's left edge, in screen pixels: beyond where the unscaled right
  // button would start (258 + 50), inside the scaled one (258 * k = 559).
  Tap({(308 - 50 + 2) * k, 100 * k});
  EXPECT_EQ(rightClicks->count, 1);
  EXPECT_EQ(leftClicks->count, 0);
  // The gap between them, scaled: nothing is hit and the press is not over the UI.
  Press({254 * k, 100 * k});
  EXPECT_FALSE(engine->input().pointerOverUI());
  Release({254 * k, 100 * k});
  Tap({(200 + 45) * k, (100 + 25) * k});
  EXPECT_EQ(leftClicks->count, 1);
  EXPECT_EQ(rightClicks->count, 1);
}

TEST_F(CanvasScalerTest, TheEnginesStickMeasuresItsRangeInCanvasUnits) {
  ScaledCanvas();
  Screen::SetSize(1080, 1920);  // factor 2
  auto* area = MakeWith<Image>(canvas, "area", {0, 0}, {0, 0});
  area->rectTransform().SetAnchors({0, 0}, {1, 1});
  area->rectTransform().SetSizeDelta({0, 0});
  GameObject* base = MakeElement(&area->gameObject(), "base", {0.5f, 0.5f}, {0, 0}, {200, 200});
  GameObject* knob = MakeElement(base, "knob", {0.5f, 0.5f}, {0, 0}, {80, 80});
  auto* stick = area->gameObject().AddComponent<DynamicJoystick>();
  stick->background = RectOf(*base);
  stick->handle = RectOf(*knob);
  stick->moveThreshold = 10.f;  // the base stays put
  Step();
  // The base is 200 units (400 pixels) wide: 100 pixels right of the press is half its radius
  // (unscaled it would be the whole radius).
  Press({300, 500});
  MoveTo({400, 500});
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-3f);
  EXPECT_NEAR(RectOf(*knob)->anchoredPosition().x, 50.f, 1e-3f) << "half of 100 units";
  EXPECT_NEAR(knob->transform().position().x, 400.f, 1e-2f) << "under the finger on screen";
  Release({400, 500});
}

}  // namespace
