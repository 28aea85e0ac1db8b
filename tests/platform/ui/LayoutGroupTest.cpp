#include "UiFixture.h"
#include "platform/ui/LayoutGroup.h"

#include <vector>

using namespace engine;
using testing_support::UiTest;

namespace {

using LayoutGroupTest = UiTest;

// Children's world rectangles as x, y, width, height (screen pixels).
std::vector<Rect> ChildRects(GameObject* parent) {
  std::vector<Rect> out;
  for (int i = 0; i < parent->transform().childCount(); ++i) {
    GameObject& c = parent->transform().GetChild(i)->gameObject();
    if (c.activeInHierarchy()) out.push_back(RectOf(c)->worldRect());
  }
  return out;
}

void ExpectRects(const std::vector<Rect>& got, const std::vector<Rect>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-3f) << what << " child " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-3f) << what << " child " << i;
    EXPECT_NEAR(got[i].width, want[i].width, 1e-3f) << what << " child " << i;
    EXPECT_NEAR(got[i].height, want[i].height, 1e-3f) << what << " child " << i;
  }
}

TEST_F(LayoutGroupTest, PlacesChildrenInRowsAndColumns) {
  GameObject* canvas = MakeCanvas();
  // A 400 x 200 box whose lower-left corner is at (100, 100).
  struct Case {
    const char* what;
    bool vertical;
    TextAnchor align;
    bool controlW, controlH, expandW, expandH;
    std::vector<Rect> want;
  };
  const Case cases[] = {
      // Row, sizes kept, packed from the upper left: children 50x40 and 80x60.
      {"row upper-left",
       false,
       TextAnchor::UpperLeft,
       false,
       false,
       false,
       false,
       {{110, 250, 50, 40}, {170, 230, 80, 60}}},
      // Row centred both ways.
      {"row centred",
       false,
       TextAnchor::MiddleCenter,
       false,
       false,
       false,
       false,
       {{230, 180, 50, 40}, {290, 170, 80, 60}}},
      // Row, the group sets sizes: the room is shared out, full height.
      {"row controlled",
       false,
       TextAnchor::UpperLeft,
       true,
       true,
       true,
       true,
       {{110, 110, 185, 180}, {305, 110, 185, 180}}},
      // Row, sizes kept but spread into equal slots, aligned right in each slot.
      {"row spread",
       false,
       TextAnchor::UpperRight,
       false,
       false,
       true,
       false,
       {{230, 250, 50, 40}, {410, 230, 80, 60}}},
      // Column from the top, lower-right alignment across.
      {"column",
       true,
       TextAnchor::UpperRight,
       false,
       false,
       false,
       false,
       {{440, 250, 50, 40}, {410, 180, 80, 60}}},
      // Column, widths controlled and forced, heights kept, packed to the bottom.
      {"column bottom",
       true,
       TextAnchor::LowerLeft,
       true,
       false,
       true,
       false,
       {{110, 180, 380, 40}, {110, 110, 380, 60}}},
  };
  for (const Case& c : cases) {
    GameObject* box = MakeElement(canvas, "box", {0, 0}, {100, 100}, {400, 200}, {0, 0});
    LayoutGroup* g = c.vertical
                         ? static_cast<LayoutGroup*>(box->AddComponent<VerticalLayoutGroup>())
                         : box->AddComponent<HorizontalLayoutGroup>();
    g->padding = {10, 10, 10, 10};
    g->spacing = 10;
    g->childAlignment = c.align;
    g->childControlWidth = c.controlW;
    g->childControlHeight = c.controlH;
    g->childForceExpandWidth = c.expandW;
    g->childForceExpandHeight = c.expandH;
    g->MarkDirty();
    MakeElement(box, "a", {0.5f, 0.5f}, {0, 0}, {50, 40});
    MakeElement(box, "hidden", {0.5f, 0.5f}, {0, 0}, {999, 999})->SetActive(false);
    MakeElement(box, "b", {0.5f, 0.5f}, {0, 0}, {80, 60}, {0, 1});  // any pivot works
    Step();
    ExpectRects(ChildRects(box), c.want, c.what);
  }
}

TEST_F(LayoutGroupTest, LayoutElementsAndResizesChangeTheArrangement) {
  GameObject* canvas = MakeCanvas();
  GameObject* bar = MakeElement(canvas, "bar", {0, 0}, {0, 0}, {0, 100}, {0, 0});
  RectOf(*bar)->SetAnchors({0, 0}, {1, 0});  // as wide as the screen
  auto* g = bar->AddComponent<HorizontalLayoutGroup>();
  g->childControlWidth = g->childControlHeight = true;
  g->childForceExpandWidth = false;
  GameObject* icon = MakeElement(bar, "icon", {0, 0}, {0, 0}, {0, 0});
  auto* fixed = icon->AddComponent<LayoutElement>();
  fixed->preferredWidth = 100;
  GameObject* label = MakeElement(bar, "label", {0, 0}, {0, 0}, {0, 0});
  label->AddComponent<LayoutElement>()->flexibleWidth = 1;
  MakeElement(bar, "ignored", {0, 0}, {5, 5}, {10, 10})
      ->AddComponent<LayoutElement>()
      ->ignoreLayout = true;
  Step();
  EXPECT_FLOAT_EQ(RectOf(*icon)->worldRect().width, 100);
  EXPECT_FLOAT_EQ(RectOf(*label)->worldRect().width, 900) << "the flexible child takes the rest";
  EXPECT_FLOAT_EQ(RectOf(*label)->worldRect().x, 100);

  Screen::SetSize(600, 1000);
  Step();
  EXPECT_FLOAT_EQ(RectOf(*label)->worldRect().width, 500);
}

}  // namespace

namespace {

TEST_F(LayoutGroupTest, NestedGroupsLayOutTopDown) {
  // A column of two rows, each row two cells sharing its width.
  GameObject* canvas = MakeCanvas();
  GameObject* column = MakeElement(canvas, "column", {0, 0}, {0, 0}, {300, 200}, {0, 0});
  auto* v = column->AddComponent<VerticalLayoutGroup>();
  v->childControlWidth = v->childControlHeight = true;
  v->spacing = 20;
  GameObject* cells[2][2];
  for (int r = 0; r < 2; ++r) {
    GameObject* row = MakeElement(column, "row", {0, 0}, {0, 0}, {0, 0});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = h->childControlHeight = true;
    h->spacing = 10;
    for (int c = 0; c < 2; ++c) cells[r][c] = MakeElement(row, "cell", {0, 0}, {0, 0}, {0, 0});
  }
  Step();
  // Rows are 300 x 90 (200 less the spacing, halved); cells 145 x 90.
  EXPECT_EQ(RectOf(*cells[0][0])->worldRect(), (Rect{0, 110, 145, 90}));
  EXPECT_EQ(RectOf(*cells[1][1])->worldRect(), (Rect{155, 0, 145, 90}));
  // Growing the column re-flows every level in one pass.
  RectOf(*column)->SetSizeDelta({600, 200});
  Step();
  EXPECT_EQ(RectOf(*cells[1][1])->worldRect(), (Rect{305, 0, 295, 90}));
}

}  // namespace
