/*
 * Tests the debug canvas, which shows texts, toggles and progress bars identified by name,
 * together with the frame rate label and the colours of the hierarchy highlighter. The first draw
 * under a name makes and places the widget, later draws change only its content, and removal takes
 * it off its list and destroys it. The fixture supplies a canvas and a progress bar template.
 * Tests step the engine before they check placement or destruction.
 */
#include "../platform/ui/UiFixture.h"
#include "debug/FPSText.h"
#include "debug/HierarchyHighlighter.h"
#include "debug/ZkDebuggerCanvas.h"
#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using engine::Rect;
using engine::Vector2;
using Veltrane::Utility::FPSText;
using Veltrane::Utility::Debugger::ZkDebuggerCanvas;

namespace {

// A progress bar template: the bar's root with its slider below it and a title beside it.
constexpr const char* kProgressPrefab = R"({ "objects": [
  { "id": "root", "name": "Progress",
    "components": [ { "type": "RectTransform", "sizeDelta": [200, 40] },
                    { "type": "ZkDebuggerProgress",
                      "slider": { "ref": "bar", "component": "Slider" },
                      "title": { "ref": "title", "component": "Text" } } ] },
  { "id": "bar", "name": "Bar", "parent": "root",
    "components": [ { "type": "RectTransform", "sizeDelta": [200, 20] }, { "type": "Slider" } ] },
  { "id": "title", "name": "Title", "parent": "root",
    "components": [ { "type": "RectTransform", "sizeDelta": [200, 20] },
                    { "type": "Text", "text": "untouched" } ] } ] })";

class DebugOverlayTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Has to be in place before the template is loaded by this path two lines below.
    Asset("debug/Progress.prefab", kProgressPrefab);
    overlay = MakeCanvas(10, "DebugCanvas")->AddComponent<ZkDebuggerCanvas>();
    overlay->progressPrefab = engine->assets().Load<engine::Prefab>("debug/Progress.prefab");
    // Gives the new canvas a frame to start before a test draws on it.
    Step();
  }
  ZkDebuggerCanvas* overlay = nullptr;
};

TEST_F(DebugOverlayTest, EveryAnchorPutsMinimumMaximumAndPivotOnItsPoint) {
  // Values 0 to 8 run row by row from the top left: x is (value % 3) / 2 and y is 1 - (value / 3)
  // / 2 with whole-number division. Value 5 gives x = 2 / 2 = 1 and y = 1 - 1 / 2 = 0.5. The
  // values 9 and -1 fall back to the bottom left, the same point as 6.
  const std::vector<std::pair<int, Vector2>> table{
      {0, {0, 1}}, {1, {0.5f, 1}}, {2, {1, 1}}, {3, {0, 0.5f}}, {4, {0.5f, 0.5f}}, {5, {1, 0.5f}},
      {6, {0, 0}}, {7, {0.5f, 0}}, {8, {1, 0}}, {9, {0, 0}},    {-1, {0, 0}},  // outside the nine
  };
  for (const auto& [value, point] : table) {
    const Anchor a = ZkDebuggerCanvas::GetAnchor(static_cast<Anchors>(value));
    // Equal minimum and maximum keep a widget at its given size instead of stretching it with the
    // canvas. With the pivot on the same point, offsets are measured from that corner or edge of
    // the canvas to the matching one of the widget.
    EXPECT_EQ(a.min, point) << value;
    EXPECT_EQ(a.max, point) << value;
    EXPECT_EQ(a.pivot, point) << value;
  }
}

TEST_F(DebugOverlayTest, ATextIsPlacedOnceAndLaterDrawsChangeOnlyItsContent) {
  overlay->DrawText("Speed", Rect{-10, 10, 200, 40}, Anchors::BottomRight, "1 m/s",
                    engine::Color::White(), 20, engine::FontStyle::Normal);
  // Differs from the first draw in every argument but the name, so whatever keeps its old value
  // below was deliberately left alone.
  overlay->DrawText("Speed", Rect{50, -50, 80, 30}, Anchors::TopLeft, "2 m/s",
                    engine::Color(1, 0, 0, 1), 32, engine::FontStyle::Bold);
  Step();

  ASSERT_EQ(overlay->texts.size(), 1u);
  engine::Text& label = *overlay->texts[0];
  EXPECT_EQ(label.gameObject().name(), "Speed");
  EXPECT_EQ(label.transform().parent(), &overlay->transform());
  EXPECT_EQ(label.text(), "2 m/s");
  EXPECT_EQ(label.color(), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(label.fontSize(), 32);
  EXPECT_EQ(label.fontStyle(), engine::FontStyle::Bold);
  // Still where the first draw put it: 10 units left of and above the bottom right corner.
  const Rect placed = label.rectTransform().worldRect();
  // With anchor and pivot at (1, 0), x = -10 places the right edge and y = 10 the bottom edge. Had
  // the second rectangle been applied, the width would be 80.
  EXPECT_FLOAT_EQ(placed.xMax(), kWidth - 10.f);
  EXPECT_FLOAT_EQ(placed.y, 10.f);
  EXPECT_FLOAT_EQ(placed.width, 200.f);
  EXPECT_FLOAT_EQ(placed.height, 40.f);
}

TEST_F(DebugOverlayTest, NamesMatchExactlyAndRemovingDestroysTheWidget) {
  // The two names differ only in case, so a lookup that ignored case would update this text
  // instead of adding a second one.
  overlay->DrawText("fps", Rect{0, 0, 100, 20}, Anchors::TopLeft, "a", engine::Color::White(), 14,
                    engine::FontStyle::Normal);
  overlay->DrawText("FPS", Rect{0, 0, 100, 20}, Anchors::TopLeft, "b", engine::Color::White(), 14,
                    engine::FontStyle::Normal);
  ASSERT_EQ(overlay->texts.size(), 2u);
  // Taken before the removal, while the list still holds the widget; the reference turns false
  // once its object is destroyed.
  engine::Ref<engine::Text> removed = overlay->texts[0];

  overlay->RemoveText("fps");
  ASSERT_EQ(overlay->texts.size(), 1u);
  EXPECT_EQ(overlay->texts[0]->text(), "b");
  // The list shrinks at once, but the object is checked only after a step, when its destruction
  // has taken effect.
  Step();
  EXPECT_FALSE(removed);
}

TEST_F(DebugOverlayTest, RemovingAMissingWidgetOnlyWritesALogLine) {
  overlay->DrawText("Kept", Rect{0, 0, 100, 20}, Anchors::Middle, "x", engine::Color::White(), 14,
                    engine::FontStyle::Normal);
  overlay->DrawProgress("Load", Rect{0, 0, 200, 40}, Anchors::Middle, 1, 2, true);
  // The flag picks the list to remove from, true for progress bars. The wording is compared as it
  // stands, so a changed message needs a change here.
  const std::vector<std::pair<bool, const char*>> cases{{false, "'Ghost' text not founded!"},
                                                        {true, "'Ghost' progress not founded!"}};
  for (const auto& [progress, line] : cases) {
    // A new capture for each case, so the line of one removal cannot satisfy the other.
    engine::log::Capture log;
    if (progress)
      overlay->RemoveProgress("Ghost");
    else
      overlay->RemoveText("Ghost");
    EXPECT_TRUE(log.Contains(line)) << line;
    // Each list holds one widget, so removing the wrong one, or one from the other list, would
    // show in these counts.
    EXPECT_EQ(overlay->texts.size(), 1u);
    EXPECT_EQ(overlay->progressBars.size(), 1u);
  }
}

TEST_F(DebugOverlayTest, AToggleIsMadeOnceAndGetsItsStateAndLabel) {
  overlay->DrawToggle("God mode", Rect{10, -10, 160, 20}, Anchors::TopLeft, false, "God");
  // The state and the label are taken from this draw, the rectangle and the anchor are not.
  overlay->DrawToggle("God mode", Rect{99, 99, 50, 50}, Anchors::Middle, true, "God mode on");
  Step();
  ASSERT_EQ(overlay->toggles.size(), 1u);
  engine::Toggle& toggle = *overlay->toggles[0];
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(toggle.GetComponentInChildren<engine::Text>(true)->text(), "God mode on");
  const Rect placed = engine::RectOf(toggle.gameObject())->worldRect();
  // Placed by the first draw: from the top left corner, x = 10 sets the left edge and y = -10 the
  // top edge.
  EXPECT_FLOAT_EQ(placed.x, 10.f);
  EXPECT_FLOAT_EQ(placed.yMax(), kHeight - 10.f);
}

TEST_F(DebugOverlayTest, AProgressBarSetsItsMaximumBeforeItsValueAndShowsItsTitleOnRequest) {
  overlay->DrawProgress("Coins", Rect{0, 0, 200, 40}, Anchors::BottomMid, 50, 100, false);
  ASSERT_EQ(overlay->progressBars.size(), 1u);
  ZkDebuggerProgress& bar = *overlay->progressBars[0];
  EXPECT_EQ(bar.gameObject().name(), "Coins");
  EXPECT_EQ(bar.transform().parent(), &overlay->transform());
  EXPECT_FLOAT_EQ(bar.slider->maxValue(), 100.f);
  // Setting the value first would clamp 50 to 1, and raising the maximum to 100 afterwards would
  // leave it at 1.
  EXPECT_FLOAT_EQ(bar.slider->value(), 50.f);  // not clamped by the template's maximum of 1
  EXPECT_FALSE(bar.title->gameObject().activeSelf());
  // A title that is not asked for is hidden and its text is not written either.
  EXPECT_EQ(bar.title->text(), "untouched");

  // Finds the existing bar by name, so the reference taken above stays valid and sees the new
  // values.
  overlay->DrawProgress("Coins", Rect{0, 0, 200, 40}, Anchors::BottomMid, 75, 100, true);
  EXPECT_EQ(overlay->progressBars.size(), 1u);
  EXPECT_FLOAT_EQ(bar.slider->value(), 75.f);
  EXPECT_TRUE(bar.title->gameObject().activeSelf());
  EXPECT_EQ(bar.title->text(), "Coins :");

  // The plain reference must not be used once the bar is destroyed; this one can still be tested.
  engine::Ref<ZkDebuggerProgress> removed = &bar;
  overlay->RemoveProgress("Coins");
  Step();
  EXPECT_TRUE(overlay->progressBars.empty());
  EXPECT_FALSE(removed);
}

TEST_F(DebugOverlayTest, AProgressBarWithoutATemplateIsRefusedWithTheFieldNamed) {
  overlay->progressPrefab = nullptr;
  try {
    overlay->DrawProgress("Coins", Rect{0, 0, 200, 40}, Anchors::Middle, 1, 2, true);
    // Reached only if the draw did not throw. An exception of another type passes the catch and
    // fails the test as well.
    ADD_FAILURE() << "drew a progress bar from nothing";
  } catch (const engine::SetupError& e) {
    EXPECT_NE(std::string(e.what()).find("progressPrefab is not set"), std::string::npos)
        << e.what();
  }
  // The refusal comes before anything is listed, so no half-made bar stays behind.
  EXPECT_TRUE(overlay->progressBars.empty());
}

TEST_F(DebugOverlayTest, SetupResourcesGivesDefaultTogglesTheirSprites) {
  Asset("sprites/Box.sprite", R"({ "shape": "Circle", "size": [8, 8] })");
  auto box = engine->assets().Load<engine::Sprite>("sprites/Box.sprite");
  // Must come before the draw, which builds the toggle from these sprites. Those passed as null
  // stay null.
  overlay->SetupResources(box, nullptr, box, nullptr);
  EXPECT_EQ(overlay->UIresources.background, box);
  EXPECT_EQ(overlay->UIresources.checkmark, box);
  EXPECT_EQ(overlay->UIresources.standard, nullptr);
  overlay->DrawToggle("Sound", Rect{0, 0, 160, 20}, Anchors::Middle, true, "Sound");
  ASSERT_EQ(overlay->toggles.size(), 1u);
  // The toggle's graphic is its check mark, and it must be an image to carry a sprite.
  const engine::Image* check = overlay->toggles[0]->graphic()->AsImage();
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->sprite(), box);
}

TEST_F(DebugOverlayTest, TheFrameRateStartsHighAndSettlesAtASteadyRate) {
  engine::GameObject* go = MakeElement(&overlay->gameObject(), "Fps", {0, 1}, {0, 0}, {100, 30});
  auto* fps = go->AddComponent<FPSText>();
  // Assigned before the first step, because the component writes its result into this text.
  fps->fpsText = go->AddComponent<engine::Text>();
  Step();
  // One tenth of the way from 0 to 1/60 s: a tenth of the frame time, ten times the rate.
  EXPECT_EQ(fps->fpsText->text(), "600");
  // Each frame closes a tenth of the remaining gap, so after 201 frames 0.9^201 of it is left,
  // less than a billionth, and the rounded rate is exactly 60.
  Step(200);
  EXPECT_EQ(fps->fpsText->text(), "60");
}

TEST_F(DebugOverlayTest, WithNoFrameTimeYetTheFrameRateLabelKeepsItsText) {
  engine::GameObject* go = MakeElement(&overlay->gameObject(), "Fps", {0, 1}, {0, 0}, {100, 30});
  auto* fps = go->AddComponent<FPSText>();
  fps->fpsText = go->AddComponent<engine::Text>();
  fps->fpsText->SetText("-");
  // A scale of 0 makes the frame time 0, so the smoothed time never leaves 0. Dividing by it would
  // give no usable rate, which is why the label is left alone.
  engine::Time::SetTimeScale(0.f);
  Step(3);
  // The scale is global, so it is put back before the checks.
  engine::Time::SetTimeScale(1.f);
  EXPECT_EQ(fps->fpsText->text(), "-");
  EXPECT_EQ(fps->deltaTime, 0.f);
}

TEST(HierarchyHighlighter, ConstructorsStartFromTheDefaultColours) {
  using Scripts::Utility::HierarchyHighlighter;
  const engine::Color red(1, 0, 0, 1), white = engine::Color::White();
  // The three forms take nothing, a background, or a background with text colour and style.
  const HierarchyHighlighter plain, tinted(red), styled(red, white, engine::FontStyle::Italic);
  // No constructor takes the inactive colours, so a tinted or styled entry still shows the
  // defaults while its object is inactive.
  for (const HierarchyHighlighter* h : {&plain, &tinted, &styled}) {
    EXPECT_EQ(h->Text_Color_Inactive, HierarchyHighlighter::DEFAULT_TEXT_COLOR);
    EXPECT_EQ(h->Background_Color_Inactive,
              HierarchyHighlighter::DEFAULT_BACKGROUND_COLOR_INACTIVE);
  }
  EXPECT_EQ(plain.Background_Color, HierarchyHighlighter::DEFAULT_BACKGROUND_COLOR);
  EXPECT_EQ(plain.Text_Color, HierarchyHighlighter::DEFAULT_TEXT_COLOR);
  EXPECT_EQ(tinted.Background_Color, red);
  EXPECT_EQ(tinted.Text_Color, HierarchyHighlighter::DEFAULT_TEXT_COLOR);
  EXPECT_EQ(styled.Background_Color, red);
  EXPECT_EQ(styled.Text_Color, white);
  EXPECT_EQ(styled.TextStyle, engine::FontStyle::Italic);
}

}  // namespace
