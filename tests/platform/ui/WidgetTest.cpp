/*
 * Builds widgets in a headless engine, steers them with queued pointer events and reads back their
 * values, states, tints and change events. The trees come from the fixture's helpers, from JSON
 * scenes loaded through the scene manager, or from the factory. The screen is 1000 by 2000 with
 * its origin at the lower left, so an element anchored to the middle with no offset is centred at
 * (500, 1000), and the pointer positions follow from that. Each pointer call also steps a frame,
 * so its effect can be checked on the next line.
 */
#include "UiFixture.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DynamicJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"

#include <cmath>
#include <vector>

using namespace engine;
using testing_support::UiTest;

namespace uitest {
// A level-data target for bound click events.
class ClickCounter : public Behaviour {
 public:
  int clicks = 0;
  void Poke() { ++clicks; }
  template <class F>
  static void Describe(F& f) {
    // The scene's onClick names its method as the string "Poke"; describing the method here is
    // what ties that name to the function.
    f.Method(ENGINE_METHOD(ClickCounter, Poke));
  }
};
ENGINE_REGISTER(ClickCounter);
}  // namespace uitest

namespace {

// Panel is stretched over the whole canvas. Next hangs from the middle of its bottom edge with its
// pivot on its own lower edge, so it covers x 350 to 650 and y 100 to 220. The fade duration of 0
// lets a test read a state's tint straight after the step that caused it.
constexpr const char* kMenu = R"({ "objects": [
  { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas", "sortOrder": 2 }, { "type": "ClickCounter" } ] },
  { "id": "panel", "name": "Panel", "parent": "canvas",
    "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                    { "type": "CanvasGroup", "alpha": 1 } ] },
  { "id": "next", "name": "Next", "parent": "panel",
    "components": [ { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                      "pivot": [0.5, 0], "anchoredPosition": [0, 100], "sizeDelta": [300, 120] },
                    { "type": "Image", "color": "#33AA33FF" },
                    { "type": "Button",
                      "colors": { "pressedColor": "#808080FF", "fadeDuration": 0 },
                      "onClick": { "calls": [ { "target": { "ref": "canvas", "component": "ClickCounter" },
                                                "method": "Poke" } ] } } ] }
] })";

class WidgetTest : public UiTest {
 protected:
  // Returns the scene's first root object, the canvas; the tests reach the rest by path from
  // there. The asset and its build list entry must exist before the load, which finds the scene by
  // its bare name.
  GameObject* LoadMenu() {
    Asset("scenes/Menu.scene", kMenu);
    engine->scenes().buildList().Add("scenes/Menu.scene");
    Scene& scene = engine->scenes().LoadSceneNow("Menu");
    return scene.GetRootGameObjects().at(0);
  }
};

TEST_F(WidgetTest, ButtonFromSceneDataRunsItsBoundClickWhileInteractable) {
  GameObject* canvas = LoadMenu();
  auto* counter = canvas->GetComponent<uitest::ClickCounter>();
  ASSERT_NE(canvas->transform().Find("Panel/Next"), nullptr);
  GameObject* next = &canvas->transform().Find("Panel/Next")->gameObject();
  auto* button = next->GetComponent<Button>();
  EXPECT_EQ(button->targetGraphic().get(), next->GetComponent<Image>()) << "tints its own image";
  const Vector2 centre(500, 160);  // 100 above the bottom edge, 120 tall
  MoveTo(centre);
  EXPECT_EQ(button->currentState(), SelectionState::Highlighted) << "the mouse hovers it";
  MoveTo({500, 1000});
  EXPECT_EQ(button->currentState(), SelectionState::Normal);

  Press(centre);
  EXPECT_EQ(button->currentState(), SelectionState::Pressed);
  // 0x80 is 128. The tint holds the state's colour alone: the image's own red, 0x33, is not
  // multiplied into it.
  EXPECT_NEAR(next->GetComponent<Image>()->tint().r, 128.f / 255.f, 1e-4f)
      << "pressed tint from data";
  Release(centre);
  EXPECT_EQ(counter->clicks, 1);

  struct Case {
    bool buttonOn, groupOn;
    int clicksAfter;
  };
  // The last number is a running total that starts from the one click above: a tap with either
  // switch off leaves it at 1, and only the row with both on brings it to 2.
  const Case cases[] = {{false, true, 1}, {true, false, 1}, {true, true, 2}};
  for (const Case& c : cases) {
    button->SetInteractable(c.buttonOn);
    // The group sits on the button's parent, so this also shows that a group switched off disables
    // the widgets below it.
    canvas->transform().Find("Panel")->gameObject().GetComponent<CanvasGroup>()->SetInteractable(
        c.groupOn);
    Tap(centre);
    EXPECT_EQ(counter->clicks, c.clicksAfter) << c.buttonOn << c.groupOn;
    if (!c.buttonOn || !c.groupOn) {
      EXPECT_EQ(button->currentState(), SelectionState::Disabled);
    }
  }
}

TEST_F(WidgetTest, SliderClampsAndRoundsItsValue) {
  GameObject* canvas = MakeCanvas();
  struct Case {
    float min, max;
    bool whole;
    float set, want;
  };
  // Besides plain clamping: 3.6 rounds to 4 and 12.2 ends at the limit of 10. NaN gives the
  // minimum; it compares false with both limits, so a clamp made of plain comparisons would let it
  // through. A range with equal ends leaves just that one value.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2, 1},      {0, 1, false, -3, 0},
      {0, 10, true, 3.6f, 4},      {0, 10, true, 12.2f, 10}, {-5, 5, false, NAN, -5},
      {2, 2, false, 7, 2},
  };
  for (const Case& c : cases) {
    // A fresh slider for each row, so no limit or value carries over from the row before.
    auto* s = MakeWith<Slider>(canvas, "s", {500, 500}, {400, 40});
    s->SetMinValue(c.min);
    s->SetMaxValue(c.max);
    s->SetWholeNumbers(c.whole);
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.want) << c.min << ".." << c.max << " set " << c.set;
  }
  // A lower maximum pulls the value down and tells the listeners; the same value does not.
  auto* s = MakeWith<Slider>(canvas, "s", {500, 500}, {400, 40});
  std::vector<float> seen;
  s->onValueChanged().AddListener(
      [&](const EventArgument& a) { seen.push_back(std::get<float>(a)); });
  // Raising the maximum leaves the value alone, so it adds nothing to the list; the first event is
  // the 80 set next.
  s->SetMaxValue(100);
  s->SetValue(80);
  s->SetValue(80);
  s->SetMaxValue(50);
  EXPECT_EQ(seen, (std::vector<float>{80, 50}));
}

TEST_F(WidgetTest, SliderFollowsPressAndDragAlongItsTrack) {
  GameObject* canvas = MakeCanvas();
  auto* s = MakeWith<Slider>(canvas, "s", {0, 0}, {400, 40});  // 300..700 across the middle
  // The slider is built without an image, so this track of the same size gives the press a graphic
  // to land on.
  MakeWith<Image>(&s->gameObject(), "track", {0, 0}, {400, 40});
  GameObject* fill = MakeElement(&s->gameObject(), "fill", {0, 0}, {0, 0}, {0, 0});
  // The fill needs no size of its own: the slider moves its right anchor to the value's share of
  // the range.
  s->SetFillRect(RectOf(*fill));
  s->SetMaxValue(10);
  s->SetWholeNumbers(true);
  Press({400, 1000});              // a quarter along
  EXPECT_FLOAT_EQ(s->value(), 3);  // 2.5 rounds away from zero
  // 350 of the 400 pixels is 0.875 of the range, so 8.75 rounds to 9.
  MoveTo({650, 1000});
  EXPECT_FLOAT_EQ(s->value(), 9);
  // The drag goes on outside the slider's rectangle, which ends at 700, and the value stops at the
  // maximum.
  MoveTo({900, 1000});  // beyond the end
  EXPECT_FLOAT_EQ(s->value(), 10);
  EXPECT_FLOAT_EQ(RectOf(*fill)->anchorMax().x, 1.f) << "the fill follows the value";
  Release({900, 1000});
  // Setting the value in code moves the fill just as a drag does: 5 of 10 puts the anchor at 0.5.
  s->SetValue(5);
  EXPECT_FLOAT_EQ(RectOf(*fill)->anchorMax().x, 0.5f);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndReportsChangesOnly) {
  GameObject* canvas = MakeCanvas();
  auto* toggle = MakeWith<Toggle>(canvas, "t", {0, 0}, {100, 100});  // centred on the screen
  MakeWith<Image>(&toggle->gameObject(), "bg", {0, 0}, {100, 100});
  auto* check = MakeWith<Image>(&toggle->gameObject(), "check", {0, 0}, {60, 60});
  // The check mark lies over the middle of the toggle, right where the taps land; taken out of
  // raycasts, it leaves them to the background.
  check->SetRaycastTarget(false);
  toggle->SetGraphic(check);
  std::vector<bool> seen;
  toggle->onValueChanged().AddListener(
      [&](const EventArgument& a) { seen.push_back(std::get<bool>(a)); });

  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());
  Tap({500, 1000});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled()) << "the check mark shows the state";
  Tap({500, 1000});
  toggle->SetIsOn(true);  // already on: no event
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetInteractable(false);
  Tap({500, 1000});
  EXPECT_FALSE(toggle->isOn());
  // Just the two taps report. Setting the state it already has, setting it without notifying and
  // tapping while not interactable add nothing to the list.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace

namespace {

TEST_F(WidgetTest, FactoryWidgetsWorkFromTheirParts) {
  GameObject* canvas = MakeCanvas();
  UiResources none;  // no sprites: plain rectangles
  Text* text = UiFactory::CreateText(*canvas, "Fps");
  EXPECT_EQ(text->name(), "Fps");
  EXPECT_EQ(&text->transform().parent()->gameObject(), canvas);

  Toggle* toggle = UiFactory::CreateToggle(*canvas, "Sound", none);
  ASSERT_NE(toggle->label(), nullptr);
  toggle->label()->SetText("Sound");
  // The toggle is 160 wide and centred on 500, so its left end is at 420 and this tap lands 10
  // pixels inside it.
  Tap({500 - 80 + 10, 1000});  // on the box at the toggle's left end
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(toggle->graphic()->enabled());

  Slider* slider = UiFactory::CreateSlider(*canvas, "Progress", none);
  // Both widgets start at the centre of the canvas; moving the slider down to y = 800 keeps it
  // clear of the toggle.
  RectOf(slider->gameObject())->SetAnchoredPosition({0, -200});
  slider->SetMaxValue(4);
  // The slider spans 420 to 580, so 540 is 120 of 160 pixels along: 0.75 of the maximum 4 gives 3.
  Press({500 + 40, 800});  // three quarters along the 160-wide slider
  EXPECT_FLOAT_EQ(slider->value(), 3);
  Release({500 + 40, 800});
  EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.75f);
}

}  // namespace

namespace {

// Four values are out of range on purpose: the font size 0, the slider value 42 of 10, the alpha
// 1.5 and the fill amount -1. The toggle and the joystick also refer to objects that come later in
// the list, so references have to resolve whatever the order of the objects.
constexpr const char* kWidgets = R"({ "objects": [
  { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas" } ] },
  { "id": "row", "name": "Row", "parent": "canvas",
    "components": [ { "type": "RectTransform", "sizeDelta": [400, 100] },
                    { "type": "HorizontalLayoutGroup", "padding": { "left": 5, "top": 5 }, "spacing": 4,
                      "childAlignment": "MiddleCenter", "childControlWidth": true,
                      "childForceExpandWidth": false } ] },
  { "id": "sound", "name": "Sound", "parent": "row",
    "components": [ { "type": "LayoutElement", "preferredWidth": 120 }, { "type": "Image" },
                    { "type": "Toggle", "isOn": false, "graphic": { "ref": "check", "component": "Image" },
                      "label": { "ref": "label", "component": "Text" } } ] },
  { "id": "check", "name": "Check", "parent": "sound", "components": [ { "type": "Image" } ] },
  { "id": "label", "name": "Label", "parent": "sound",
    "components": [ { "type": "Text", "text": "Sound", "fontSize": 0 } ] },
  { "id": "volume", "name": "Volume", "parent": "row",
    "components": [ { "type": "LayoutElement", "preferredWidth": 200 },
                    { "type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 42,
                      "direction": "BottomToTop" } ] },
  { "id": "stick", "name": "Stick", "parent": "canvas",
    "components": [ { "type": "CanvasGroup", "alpha": 1.5 }, { "type": "Image", "fillAmount": -1 },
                    { "type": "DynamicJoystick", "axisOptions": "Horizontal", "deadZone": 0.2, "snapX": true,
                      "background": { "ref": "stick-base", "component": "RectTransform" } } ] },
  { "id": "stick-base", "name": "Base", "parent": "stick", "components": [ { "type": "RectTransform" } ] }
] })";

TEST_F(WidgetTest, EveryWidgetLoadsFromSceneDataAndSlipsAreReported) {
  Asset("scenes/Widgets.scene", kWidgets);
  engine->scenes().buildList().Add("scenes/Widgets.scene");
  // Must be in place before the load, since the warnings checked at the end are logged while the
  // scene is read.
  log::Capture capture;
  Scene& scene = engine->scenes().LoadSceneNow("Widgets");
  Transform& canvas = scene.GetRootGameObjects().at(0)->transform();
  Step();

  auto* toggle = canvas.Find("Row/Sound")->gameObject().GetComponent<Toggle>();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(toggle->graphic()->enabled()) << "the check mark shows the loaded state";
  EXPECT_EQ(toggle->label()->text(), "Sound");
  auto* slider = canvas.Find("Row/Volume")->gameObject().GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 10) << "a loaded value is clamped too";
  EXPECT_EQ(slider->direction(), SliderDirection::BottomToTop);
  // The row: padding 5, then 120 and 200 wide with 4 between, the pair centred in 395.
  const float start = -200 + 5 + (395 - 324) * 0.5f;
  // The 395 is the row's 400 less the left padding, and 324 is 120 + 4 + 200. Start is then -159.5
  // from the row's middle, which puts the toggle's left edge at 340.5.
  EXPECT_FLOAT_EQ(RectOf(toggle->gameObject())->worldRect().x, 500 + start);
  // The toggle's 120 and the spacing of 4 come first, so the slider begins at 464.5.
  EXPECT_FLOAT_EQ(RectOf(slider->gameObject())->worldRect().x, 500 + start + 124);
  auto* stick = canvas.Find("Stick")->gameObject().GetComponent<DynamicJoystick>();
  EXPECT_EQ(stick->axisOptions, AxisOptions::Horizontal);
  EXPECT_FLOAT_EQ(stick->deadZone, 0.2f);
  EXPECT_EQ(stick->background.get(), RectOf(canvas.Find("Stick/Base")->gameObject()));

  // Out-of-range values are clamped and named with their object and field.
  EXPECT_TRUE(capture.Contains("'Label' Text.fontSize", log::Level::Warn));
  EXPECT_TRUE(capture.Contains("'Stick' CanvasGroup.alpha", log::Level::Warn));
  EXPECT_TRUE(capture.Contains("'Stick' Image.fillAmount", log::Level::Warn));
  // A font size of 0 is raised to the smallest one allowed, 1.
  EXPECT_EQ(toggle->label()->fontSize(), 1);
  EXPECT_FLOAT_EQ(canvas.Find("Stick")->gameObject().GetComponent<CanvasGroup>()->alpha(), 1.f);
}

}  // namespace
