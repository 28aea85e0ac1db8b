/*
 * Tries the small widgets on a scene built from JSON: a switch, a counting label and a punch
 * button, with the safe area and the link button made in their own tests. SetUp writes the assets,
 * loads the scene and steps once; the tests then reach a widget by its type and send it pointer
 * input or direct calls. Several set the time scale to 0 before stepping, which shows that the
 * animation runs on real time, and put it back to 1 at the end.
 */
#include "../platform/ui/UiFixture.h"
#include "platform/data/AssetDatabase.h"
#include "platform/os/UrlOpener.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "ui/IncrementText.h"
#include "ui/SafeArea.h"
#include "ui/URLButton.h"
#include "ui/ZkButton.h"
#include "ui/ZkToggle.h"

#include <string>
#include <vector>

using engine::Vector2;
using engine::Vector3;

namespace {

// A switch in the middle of the screen with its knob, a counting label and a punch button.
constexpr const char* kWidgets = R"({ "objects": [
  { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas" } ] },
  { "id": "switch", "name": "Switch", "parent": "canvas",
    "components": [ { "type": "RectTransform", "sizeDelta": [160, 80] },
                    { "type": "Image", "sprite": { "asset": "sprites/Button.sprite" } },
                    { "type": "ZkToggle", "icon": { "ref": "knob", "component": "Image" },
                      "activeSprite": { "asset": "sprites/Knob.sprite" },
                      "passiveSprite": { "asset": "sprites/Circle.sprite" },
                      "disablePosition": [-40, 0], "enabledPosition": [40, 0] } ] },
  { "id": "knob", "name": "Knob", "parent": "switch",
    "components": [ { "type": "RectTransform", "sizeDelta": [60, 60] },
                    { "type": "Image", "raycastTarget": false } ] },
  { "id": "label", "name": "Label", "parent": "canvas",
    "components": [ { "type": "RectTransform", "anchoredPosition": [0, 400] },
                    { "type": "Text" },
                    { "type": "IncrementText", "myText": { "ref": "label", "component": "Text" },
                      "duration": 0.5, "ease": "OutQuad", "before": "x", "after": "" } ] },
  { "id": "punch", "name": "Punch", "parent": "canvas",
    "components": [ { "type": "RectTransform", "anchoredPosition": [0, -400] }, { "type": "ZkButton" } ] } ] })";

class WidgetsTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The sprites are written before the scene that refers to them by path.
    for (const char* sprite : {"Button", "Knob", "Circle"})
      Asset(std::string("sprites/") + sprite + ".sprite",
            R"({ "shape": "Circle", "size": [8, 8] })");
    Asset("scenes/Widgets.scene", kWidgets);
    engine->scenes().buildList().Add("scenes/Widgets.scene");
    engine->scenes().LoadSceneNow("Widgets");
    Step();
  }
  template <class T>
  T& Find() {
    // Dereferenced at once, so the scene must hold a T. With more than one it would be unclear
    // which is meant.
    return *engine::FindObjectOfType<T>();
  }
  Vector2 KnobPosition() {
    return engine::RectOf(Find<ZkToggle>().knob()->gameObject())->anchoredPosition();
  }
  bool KnobShows(const std::string& sprite) {
    // Compares the sprite objects and not their looks: the three assets have the same content, so
    // only identity tells them apart.
    return Find<ZkToggle>().knob()->sprite() == engine->assets().Load<engine::Sprite>(sprite);
  }
  // The switch sits here, having no offset from the canvas centre. Its knob is no raycast target,
  // so a press on it reaches the switch.
  static constexpr Vector2 kCentre{kWidth / 2.f, kHeight / 2.f};
};

TEST_F(WidgetsTest, SetupShowsAStateAtOnceWithoutCallingBack) {
  int calls = 0;
  Find<ZkToggle>().Setup(true, [&](bool) { ++calls; });
  EXPECT_TRUE(Find<ZkToggle>().value);
  EXPECT_EQ(KnobPosition(), Vector2(40, 0));
  EXPECT_TRUE(KnobShows("sprites/Knob.sprite"));
  // Setup only shows the state. If it called back, showing a stored value would look like a change
  // made by the player.
  EXPECT_EQ(calls, 0);
}

TEST_F(WidgetsTest, AReleaseFlipsTheSwitchAndSlidesTheKnobInRealTime) {
  std::vector<bool> reported;
  Find<ZkToggle>().Setup(true, [&](bool v) { reported.push_back(v); });
  engine::Time::SetTimeScale(0.f);
  Press(kCentre);
  EXPECT_TRUE(reported.empty());  // a press alone does nothing
  Release(kCentre);
  EXPECT_EQ(reported, std::vector<bool>{false});  // called before the knob has arrived
  EXPECT_TRUE(KnobShows("sprites/Circle.sprite"));
  EXPECT_NE(KnobPosition(), Vector2(-40, 0));
  Step(12);
  EXPECT_NE(KnobPosition(), Vector2(-40, 0));
  Step(14);  // 0.4 s after the release
  EXPECT_EQ(KnobPosition(), Vector2(-40, 0));
  // A second tap takes the switch back, so both directions of the slide are covered.
  Tap(kCentre);
  EXPECT_EQ(reported, (std::vector<bool>{false, true}));
  Step(30);
  EXPECT_EQ(KnobPosition(), Vector2(40, 0));
  engine::Time::SetTimeScale(1.f);
}

TEST_F(WidgetsTest, IncrementTextCountsInWholeNumbers) {
  engine::Time::SetTimeScale(0.f);
  Find<IncrementText>().SetValue(0, 100);
  auto& label = *engine::FindObjectOfType<engine::Text>();
  for (int i = 0; i < 40; ++i) {
    Step();
    const std::string& t = label.text();
    ASSERT_EQ(t[0], 'x');
    // Checked on every frame, after the "x" set as `before`. A text such as "x12.5" would fail at
    // its point, and a negative number at its sign.
    EXPECT_EQ(t.substr(1).find_first_not_of("0123456789"), std::string::npos) << t;
  }
  EXPECT_EQ(label.text(), "x100");
  engine::Time::SetTimeScale(1.f);
}

TEST_F(WidgetsTest, QuickClicksPunchWithoutDrift) {
  engine::Time::SetTimeScale(0.f);
  auto& button = Find<ZkButton>();
  button.OnClick();
  // Stops in the middle of the punch, so the next click interrupts it. If the second punch took
  // the stretched scale as its resting one, the button would not come back to 1.
  Step(3);
  EXPECT_NE(button.transform().localScale(), Vector3(1, 1, 1));
  button.OnClick();  // the first punch ends at the normal scale before the second starts
  Step(30);
  EXPECT_EQ(button.transform().localScale(), Vector3(1, 1, 1));
  engine::Time::SetTimeScale(1.f);
}

TEST_F(WidgetsTest, SafeAreaAnchorsFollowTheScreensSafeArea) {
  // The area starts 100 up and is 1800 high. The expected anchors fit a screen of 1000 by 2000:
  // 100 / 2000 = 0.05 and (100 + 1800) / 2000 = 0.95. It is set before the component is added,
  // since the anchors are read without a step in between.
  engine::Screen::SetSafeArea({0, 100, 1000, 1800});
  engine::GameObject* go = MakeElement(MakeCanvas(), "Safe", {0.5f, 0.5f}, {0, 0}, {0, 0});
  go->AddComponent<SafeArea>();
  EXPECT_EQ(engine::RectOf(*go)->anchorMin(), Vector2(0, 0.05f));
  EXPECT_EQ(engine::RectOf(*go)->anchorMax(), Vector2(1, 0.95f));
}

TEST_F(WidgetsTest, TheLinkButtonOpensOnlyWebAddresses) {
  std::vector<std::string> opened;
  engine::UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
    // The address is the last argument handed to the launcher.
    opened.push_back(argv.back());
    return true;
  });
  auto* link = engine::GameObject::Create("Link")->AddComponent<URLButton>();
  link->url = "https://example.org/privacy";
  link->Click();
  link->url = "file:///etc/passwd";
  link->Click();
  // The file address never reached the launcher, so the list still has its single entry.
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
  // Takes the launcher off while the `opened` it refers to still exists.
  engine::UrlOpener::SetLauncher({});
}

}  // namespace
