#include "UiFixture.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Prefab.h"
#include "platform/ui/UiTypes.h"

using namespace engine;
using testing_support::UiTest;

namespace {

void ExpectRect(const Rect& r, const Rect& want, const std::string& what) {
  EXPECT_NEAR(r.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(r.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(r.width, want.width, 1e-3f) << what;
  EXPECT_NEAR(r.height, want.height, 1e-3f) << what;
}

using RectLayoutTest = UiTest;

TEST_F(RectLayoutTest, NineAnchorPointsWithPivotsAndOffsets) {
  GameObject* canvas = MakeCanvas();
  ExpectRect(RequireRect(*canvas).worldRect(), {0, 0, kWidth, kHeight},
             "the canvas covers the screen");
  const TextAnchor anchors[] = {
      TextAnchor::UpperLeft,  TextAnchor::UpperCenter,  TextAnchor::UpperRight,
      TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::MiddleRight,
      TextAnchor::LowerLeft,  TextAnchor::LowerCenter,  TextAnchor::LowerRight};
  const Vector2 size(100, 50), pos(-10, 10);
  for (TextAnchor a : anchors) {
    const Vector2 p = AnchorPoint(a);
    // Pivot on the anchor point: the same corner or edge of the element sits on it, moved by pos.
    GameObject* go = MakeElement(canvas, "e", p, pos, size, p);
    const Vector2 corner = p * Vector2(kWidth, kHeight) + pos - p * size;
    ExpectRect(RectOf(*go)->worldRect(), {corner.x, corner.y, size.x, size.y},
               "pivot at anchor " + std::to_string(static_cast<int>(a)));
    // A centred pivot: the element's centre sits on the anchor point plus pos.
    RectOf(*go)->SetPivot({0.5f, 0.5f});
    const Vector2 centre = p * Vector2(kWidth, kHeight) + pos;
    EXPECT_NEAR(RectOf(*go)->worldRect().center().x, centre.x, 1e-3f);
    EXPECT_NEAR(RectOf(*go)->worldRect().center().y, centre.y, 1e-3f);
    EXPECT_EQ(RectOf(*go)->anchoredPosition(), pos) << "a pivot change keeps the anchored position";
  }
  // The lower-right example: 10 left of and 10 above the corner.
  GameObject* br = MakeElement(canvas, "br", {1, 0}, {-10, 10}, {100, 50}, {1, 0});
  ExpectRect(RectOf(*br)->worldRect(), {890, 10, 100, 50}, "lower right");
}

TEST_F(RectLayoutTest, StretchAnchorsWithOffsets) {
  GameObject* canvas = MakeCanvas();
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, offsetMin, offsetMax;
    Rect want;
  };
  const Case cases[] = {
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-30, -40}, {10, 20, 960, 1940}},
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 0}, {0, 1900, 1000, 100}},  // top bar
      {{0, 0}, {0, 1}, {0, 0.5f}, {0, 50}, {200, -50}, {0, 50, 200, 1900}},  // left column
      {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {5, -10}, {-5, 10}, {255, 990, 490, 20}},
  };
  for (const Case& c : cases) {
    GameObject* go = MakeElement(canvas, "s", {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& r = *RectOf(*go);
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetOffsetMin(c.offsetMin);
    r.SetOffsetMax(c.offsetMax);
    ExpectRect(r.worldRect(), c.want, "stretch");
    EXPECT_NEAR(glm::distance(r.offsetMin(), c.offsetMin), 0.f, 1e-3f);
    EXPECT_NEAR(glm::distance(r.offsetMax(), c.offsetMax), 0.f, 1e-3f);
  }
  // Setting a size keeps the anchors: sizeDelta takes the difference.
  GameObject* go = MakeElement(canvas, "w", {0, 0}, {0, 0}, {0, 0});
  RectOf(*go)->SetAnchors({0, 0}, {0.5f, 1});
  RectOf(*go)->SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
  EXPECT_FLOAT_EQ(RectOf(*go)->size().x, 300);
  EXPECT_FLOAT_EQ(RectOf(*go)->sizeDelta().x, -200);
}

TEST_F(RectLayoutTest, ScreenResizeLaysEverythingOutAgain) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeElement(canvas, "panel", {0, 0}, {0, 0}, {0, 0});
  RectOf(*panel)->SetAnchors({0, 0}, {1, 1});
  RectOf(*panel)->SetOffsetMin({20, 20});
  RectOf(*panel)->SetOffsetMax({-20, -20});
  GameObject* badge = MakeElement(panel, "badge", {1, 1}, {-10, -10}, {50, 50}, {1, 1});
  GameObject* hidden = MakeElement(canvas, "hidden", {1, 0}, {-100, 100}, {50, 50});
  hidden->SetActive(false);
  Step();

  Screen::SetSize(2000, 1000);
  Step();
  ExpectRect(RectOf(*canvas)->worldRect(), {0, 0, 2000, 1000}, "canvas");
  ExpectRect(RectOf(*panel)->worldRect(), {20, 20, 1960, 960}, "stretched panel");
  // The Transform itself has moved, not just the computed rectangle.
  EXPECT_NEAR(badge->transform().position().x, 2000 - 20 - 10, 1e-3f);
  EXPECT_NEAR(badge->transform().position().y, 1000 - 20 - 10, 1e-3f);
  // Hidden during the change: placed when shown again.
  hidden->SetActive(true);
  Step();
  EXPECT_NEAR(hidden->transform().position().x, 2000 - 100, 1e-3f);
}

TEST_F(RectLayoutTest, TransformMovesAndReparentingAreAdopted) {
  GameObject* canvas = MakeCanvas();
  GameObject* a = MakeElement(canvas, "a", {1, 1}, {-100, -100}, {200, 200});
  GameObject* b = MakeElement(canvas, "b", {0, 0}, {300, 300}, {100, 100});
  // A move on the Transform (a tween, an effect) reads back as the anchored position.
  b->transform().SetPosition({400, 500, 0});
  EXPECT_NEAR(RectOf(*b)->anchoredPosition().x, 400, 1e-3f);
  EXPECT_NEAR(RectOf(*b)->anchoredPosition().y, 500, 1e-3f);
  Step();
  EXPECT_NEAR(b->transform().position().x, 400, 1e-3f) << "the layout pass keeps it";

  // Re-parenting that keeps the world placement stays put through later layout passes.
  b->transform().SetParent(&a->transform(), true);
  Step();
  EXPECT_NEAR(b->transform().position().x, 400, 1e-3f);
  EXPECT_NEAR(b->transform().position().y, 500, 1e-3f);
  // ... and now follows its new parent's anchors: a is anchored top-right.
  Screen::SetSize(1200, 2000);
  Step();
  EXPECT_NEAR(b->transform().position().x, 600, 1e-3f);
}

}  // namespace

namespace {

TEST_F(RectLayoutTest, TemplateCopiesTakeTheirDataOrTheirGivenPlace) {
  Asset("ui/Badge.prefab", R"({ "objects": [ { "id": "badge", "name": "Badge",
    "components": [ { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                      "anchoredPosition": [-60, -40], "sizeDelta": [80, 40] } ] } ] })");
  auto prefab = engine->assets().Load<Prefab>("ui/Badge.prefab");
  GameObject* canvas = MakeCanvas();
  GameObject* hud = MakeElement(canvas, "hud", {0, 0}, {200, 300}, {400, 600}, {0, 0});

  // Copied under a parent: the anchored position from the data places it.
  GameObject* a = Instantiate(*prefab, &hud->transform());
  EXPECT_EQ(RectOf(*a)->worldRect().center(), Vector2(200 + 400 - 60, 300 + 600 - 40));

  // Copied at a world point (a screen point on this canvas): that place is kept, also when it
  // is moved under a parent keeping its world placement, and it reads back as anchored position.
  GameObject* b = Instantiate(*prefab, Vector3(250, 350, 0), math::Identity());
  b->transform().SetParent(&hud->transform(), true);
  Step();
  EXPECT_EQ(Vector2(b->transform().position()), Vector2(250, 350));
  EXPECT_EQ(RectOf(*b)->anchoredPosition(), Vector2(250 - 600, 350 - 900));

  // A copy of a live element lands where the original is.
  GameObject* c = Instantiate(*a, &hud->transform());
  Step();
  EXPECT_EQ(RectOf(*c)->worldRect(), RectOf(*a)->worldRect());
}

}  // namespace
