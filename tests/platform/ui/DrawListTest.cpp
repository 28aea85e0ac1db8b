/*
 * Loads one scene from JSON text and checks the list of UI items that BuildDrawList returns for
 * it. Names reduces a list to graphic names, so contents and order can be compared at once, while
 * the first build is also checked item by item for rectangles, colours, text runs and sprites. The
 * single test then keeps changing the same live scene and rebuilding the list, so later
 * expectations depend on earlier changes: a bar emptied early on stays out until it is filled
 * again.
 */
#include "UiFixture.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::UiTest;

namespace {

using DrawListTest = UiTest;

// Keeps the order of the list, which is back to front, and reads graphic without a null check, so
// every item passed in must carry one.
std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
  std::vector<std::string> out;
  for (const UiDrawItem& i : items) out.push_back(i.graphic->name());
  return out;
}
using V = std::vector<std::string>;

// Objects refer to their parent by id, while the expectations use name. The order of the roots
// matters too, as the test fetches Top as root 0 and Hud as root 1. The bar has no RectTransform
// entry and Hud has no sort order, so what is expected of them rests on the defaults.
constexpr const char* kHud = R"({ "objects": [
  { "id": "top", "name": "Top", "components": [ { "type": "Canvas", "sortOrder": 5 } ] },
  { "id": "popup", "name": "popup", "parent": "top",
    "components": [ { "type": "RectTransform", "sizeDelta": [300, 200] },
                    { "type": "Image", "sprite": { "asset": "ui/knob.sprite" }, "imageType": "Sliced",
                      "color": "#FF000080" } ] },
  { "id": "hud", "name": "Hud", "components": [ { "type": "Canvas" } ] },
  { "id": "group", "name": "Group", "parent": "hud",
    "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                    { "type": "CanvasGroup", "alpha": 0.5 } ] },
  { "id": "panel", "name": "panel", "parent": "group",
    "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                      "sizeDelta": [200, 100] },
                    { "type": "Image", "color": "#FFFFFFFF" } ] },
  { "id": "label", "name": "label", "parent": "panel",
    "components": [ { "type": "Text", "text": "<b>Level</b> 3", "fontSize": 32, "alignment": "MiddleCenter" } ] },
  { "id": "bar", "name": "bar", "parent": "group",
    "components": [ { "type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25 } ] }
] })";

TEST_F(DrawListTest, CanvasesBySortOrderThenHierarchyWithFinalRectsAndColours) {
  Asset("ui/knob.sprite", R"({"shape": "Knob", "size": [48, 48]})");
  Asset("scenes/Hud.scene", kHud);
  engine->scenes().buildList().Add("scenes/Hud.scene");
  Scene& scene = engine->scenes().LoadSceneNow("Hud");
  UiSystem& ui = engine->Get<UiSystem>();

  const auto& items = ui.BuildDrawList();
  // "Top" comes first in the file but has the higher sort order: it is drawn last, on top.
  EXPECT_EQ(Names(items), (V{"panel", "label", "bar", "popup"}));
  const UiDrawItem& panel = items[0];
  // Anchor and pivot are both the upper-left corner, so the panel hangs from the top of the screen
  // and its lower edge lies 100 below kHeight.
  EXPECT_EQ(panel.rect, (Rect{0, kHeight - 100, 200, 100}));
  EXPECT_FLOAT_EQ(panel.color.a, 0.5f) << "the group's alpha is multiplied in";
  ASSERT_NE(items[1].text, nullptr);
  EXPECT_EQ(items[1].text->layout().plain, "Level 3");
  EXPECT_TRUE(items[1].text->layout().runs[0].bold);
  EXPECT_EQ(items[1].multiplier, Color(1, 1, 1, 0.5f)) << "for the runs' own colours";
  ASSERT_NE(items[2].image, nullptr);
  EXPECT_FLOAT_EQ(items[2].image->FilledRect().width, 25.f) << "a quarter of the default 100";
  const UiDrawItem& popup = items[3];
  EXPECT_EQ(popup.sortOrder, 5);
  ASSERT_NE(popup.sprite, nullptr);
  EXPECT_EQ(popup.image->type(), ImageType::Sliced);
  EXPECT_NEAR(popup.color.a, 128.f / 255.f, 1e-6f);
  // Centred on a 1000 by 2000 screen: x is (1000 - 300) / 2 = 350 and y is (2000 - 200) / 2 = 900.
  EXPECT_EQ(popup.rect, (Rect{350, 900, 300, 200}));
  // A turned element keeps its true corners beside its bounds.
  GameObject* top = scene.GetRootGameObjects().at(0);
  top->transform().GetChild(0)->SetLocalEulerAngles({0, 0, 90});
  const UiDrawItem& turned = ui.BuildDrawList().back();
  // A quarter turn about the centre (500, 1000) takes this corner's offset from (-150, -100) to
  // (100, -150), which gives (600, 850). The bounds change from 300 by 200 to 200 by 300.
  EXPECT_NEAR(turned.corners[0].x, 600, 1e-3f);  // lower-left corner swung to the right
  EXPECT_NEAR(turned.corners[0].y, 850, 1e-3f);
  EXPECT_NEAR(turned.rect.width, 200, 1e-3f);
  top->transform().GetChild(0)->SetLocalEulerAngles({0, 0, 0});

  // What would not show is left out: an empty fill, a disabled graphic, a transparent group,
  // an empty label, an inactive object.
  GameObject* hud = scene.GetRootGameObjects().at(1);
  GameObject& group = hud->transform().GetChild(0)->gameObject();
  GameObject& panelGo = group.transform().GetChild(0)->gameObject();
  GameObject& bar = group.transform().GetChild(1)->gameObject();
  bar.GetComponent<Image>()->SetFillAmount(0);
  EXPECT_EQ(Names(ui.BuildDrawList()), (V{"panel", "label", "popup"}));
  panelGo.GetComponent<Image>()->SetEnabled(false);
  // The label is a child of the panel but stays in the list, because disabling a graphic does not
  // hide the objects below it.
  EXPECT_EQ(Names(ui.BuildDrawList()), (V{"label", "popup"}));
  panelGo.transform().GetChild(0)->gameObject().GetComponent<Text>()->SetText("");
  EXPECT_EQ(Names(ui.BuildDrawList()), (V{"popup"}));
  // Enabled again so that the group's zero alpha is the only thing left to keep the panel out.
  panelGo.GetComponent<Image>()->SetEnabled(true);
  group.GetComponent<CanvasGroup>()->SetAlpha(0);
  EXPECT_EQ(Names(ui.BuildDrawList()), (V{"popup"}));
  group.GetComponent<CanvasGroup>()->SetAlpha(1);
  panelGo.SetActive(false);
  // The fill is restored so that the bar can show the group drawing again, which leaves SetActive
  // as the one reason for the panel's absence.
  bar.GetComponent<Image>()->SetFillAmount(1);
  EXPECT_EQ(Names(ui.BuildDrawList()), (V{"bar", "popup"}));

  // Equal sort orders keep the order in which the canvases were enabled; a change re-sorts.
  top->GetComponent<Canvas>()->SetSortOrder(-1);
  EXPECT_EQ(Names(ui.BuildDrawList()), (V{"popup", "bar"}));
  top->GetComponent<Canvas>()->SetSortOrder(0);
  // An order of 0 ties with Hud, which sets none, so only the enabling order decides here.
  EXPECT_EQ(Names(ui.BuildDrawList()), (V{"popup", "bar"})) << "enabled first";
  top->SetActive(false);
  top->SetActive(true);
  EXPECT_EQ(Names(ui.BuildDrawList()), (V{"bar", "popup"})) << "enabled again, now last";
}

}  // namespace
