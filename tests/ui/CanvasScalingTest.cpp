// The shipped menu canvas, laid out for a 540 x 960 portrait screen, on the phones it runs on:
// the HUD keeps its places in proportion, stays on screen and never overlaps itself; presses at
// the scaled points reach the buttons drawn there; the iris opens clear of every corner and closes
// over the whole screen; the safe area is followed when the screen changes.
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "ui/LoadingPanel.h"
#include "ui/LooneyToonsScript.h"
#include "ui/MenuFixture.h"
#include "ui/SafeArea.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using engine::Rect;
using engine::Screen;
using engine::Vector2;

namespace {

struct PhoneScreen {
  int width, height;
  const char* name;
};
void PrintTo(const PhoneScreen& s, std::ostream* os) {
  *os << s.width << "x" << s.height;
}
// 9:16 at two sizes, a tall phone (9:19.5) and a narrow browser viewport of one.
const PhoneScreen kScreens[] = {
    {540, 960, "reference"}, {1080, 1920, "twice"}, {1170, 2532, "tall"}, {390, 844, "narrow"}};

class CanvasScalingTest : public testing_support::MenuTest {
 protected:
  void TearDown() override {
    MenuTest::TearDown();
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }
  static float W() { return static_cast<float>(Screen::width()); }
  static float H() { return static_cast<float>(Screen::height()); }
  static Rect Drawn(const engine::GameObject& go) { return engine::RectOf(go)->worldRect(); }

  // The HUD's top row in the play view, by what the panel points at.
  std::vector<std::pair<std::string, const engine::GameObject*>> TopRow() {
    return {{"settings gear", Hud().settingsButton.get()},
            {"level pill", &Hud().levelText->transform().parent()->gameObject()},
            {"moves", Hud().MovePanel.get()},
            {"coins", &Hud().currencyPanels.at(0)->gameObject()}};
  }
  // What the menu canvas draws, but the iris (which is larger than the screen by design).
  std::vector<engine::UiDrawItem> MenuItems() {
    const engine::Transform& loading = Menu().loadingPanel->transform();
    std::vector<engine::UiDrawItem> out;
    for (const engine::UiDrawItem& item : engine->Get<engine::UiSystem>().BuildDrawList())
      if (!item.graphic->transform().IsChildOf(loading) && item.color.a > 0.f) out.push_back(item);
    return out;
  }
  void ExpectAllOnScreen(const char* view) {
    const float slack = 0.5f;  // rounding of a scaled edge
    for (const engine::UiDrawItem& item : MenuItems()) {
      const Rect& r = item.rect;
      EXPECT_TRUE(r.x >= -slack && r.y >= -slack && r.xMax() <= W() + slack &&
                  r.yMax() <= H() + slack)
          << view << ": '" << item.graphic->name() << "' at (" << r.x << ", " << r.y << ") size "
          << r.width << " x " << r.height << " leaves the " << W() << " x " << H() << " screen";
    }
  }
  void ExpectNoOverlaps() {
    const auto row = TopRow();
    for (size_t i = 0; i < row.size(); ++i)
      for (size_t j = i + 1; j < row.size(); ++j)
        EXPECT_FALSE(Drawn(*row[i].second).Overlaps(Drawn(*row[j].second)))
            << row[i].first << " overlaps " << row[j].first;
  }
};

// On portrait phones from 9:16 to 9:19.5 the canvas is 540 units wide: every element keeps its
// share of the screen's width, and its distance from the top edge in those units.
TEST_F(CanvasScalingTest, TheHudKeepsItsPlacesOnEveryPhoneAndNothingLeavesTheScreen) {
  BootToLevel();
  struct Place {
    float x, width, fromTop, height;  // in shares of the screen's width
  };
  auto place = [](const engine::GameObject& go) {
    const Rect r = Drawn(go);
    return Place{r.x / W(), r.width / W(), (H() - r.yMax()) / W(), r.height / W()};
  };
  std::vector<Place> reference;
  for (const auto& [name, go] : TopRow()) reference.push_back(place(*go));

  for (const PhoneScreen& s : kScreens) {
    SCOPED_TRACE(s.name);
    Screen::SetSize(s.width, s.height);  // as a resized window or a rotated phone would
    Step();
    const auto row = TopRow();
    for (size_t i = 0; i < row.size(); ++i) {
      const Place now = place(*row[i].second);
      EXPECT_NEAR(now.x, reference[i].x, 1e-3f) << row[i].first;
      EXPECT_NEAR(now.width, reference[i].width, 1e-3f) << row[i].first;
      EXPECT_NEAR(now.fromTop, reference[i].fromTop, 1e-3f) << row[i].first;
      EXPECT_NEAR(now.height, reference[i].height, 1e-3f) << row[i].first;
    }
    ExpectNoOverlaps();
    ExpectAllOnScreen("play");
  }
}

class CanvasScalingAtBoot : public CanvasScalingTest,
                            public ::testing::WithParamInterface<PhoneScreen> {};

// The shipped iris graphic's round opening, as a share of its width (its ring's inner radius).
float IrisHoleShare() {
  std::ifstream file(std::string(VELTRANE_ASSETS_DIR) + "/sprites/Iris.sprite");
  return nlohmann::json::parse(file).at("innerRadius").get<float>();
}

// Booted on the phone's screen: the open iris clears it to every corner, the gear is pressed
// where it is drawn, the settings panel that opens fits, and the closed iris leaves no gap.
TEST_P(CanvasScalingAtBoot, PressesReachWhatIsDrawnThereAndTheIrisOpensAndClosesOverAll) {
  Screen::SetSize(GetParam().width, GetParam().height);
  BootToLevel();
  StepSeconds(0.6);  // the iris opens over the first level
  ExpectNoOverlaps();
  ExpectAllOnScreen("play");
  // Made at boot or in the scene, every element is drawn at its own size in canvas units (these
  // phones are 9:16 or taller, so the canvas is 540 units wide).
  const float k = W() / 540.f;
  for (const auto& [name, go] : TopRow())
    EXPECT_NEAR(Drawn(*go).width, engine::RectOf(*go)->size().x * k, 0.5f) << name;
  LooneyToonsScript& iris = *Menu().loadingPanel->looneyToons;
  const Rect open = Drawn(iris.looneyToonsTransition->gameObject());
  EXPECT_NEAR(open.center().x, W() / 2, 0.5f);
  EXPECT_NEAR(open.center().y, H() / 2, 0.5f);
  EXPECT_GE(IrisHoleShare() * open.width / 2, std::hypot(W(), H()) / 2)
      << "the open iris leaves the corners black";

  // Presses in screen pixels: just outside the gear's drawn corner misses it, its drawn centre
  // reaches it and opens the settings.
  const engine::GameObject& gear = *Hud().settingsButton;
  EXPECT_GT(Drawn(gear).width, 0.1f * W()) << "the gear is as large a share as on 540 x 960";
  auto press = [&](Vector2 p) {
    engine->input().QueuePointerDown(p);
    Step();
    const bool overUI = engine->input().pointerOverUI();
    engine->input().QueuePointerUp(p);
    Step();
    StepSeconds(0.5);
    return overUI;
  };
  EXPECT_FALSE(press(Drawn(gear).position() - Vector2(3, 3)));
  EXPECT_FALSE(Active(Menu().settingsPanel.get()));
  EXPECT_TRUE(press(Drawn(gear).center()));
  EXPECT_TRUE(Shown(Menu().settingsPanel.get()));
  ExpectAllOnScreen("settings");
  Menu().settingsPanel->Exit();
  StepSeconds(0.5);
  ASSERT_FALSE(Active(Menu().settingsPanel.get()));

  iris.CloseTheCircle(0.1f, true);
  StepSeconds(0.2);
  ASSERT_FLOAT_EQ(iris.looneyToonsTransition->sizeDelta().x, 0.f);
  std::vector<Rect> black;
  const engine::Transform& loading = Menu().loadingPanel->transform();
  for (const engine::UiDrawItem& item : engine->Get<engine::UiSystem>().BuildDrawList())
    if (item.graphic->transform().IsChildOf(loading) && item.color.a >= 1.f)
      black.push_back(item.rect);
  int gaps = 0;
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i)
    for (int j = 0; j <= kSteps; ++j) {
      // Pixel centres from corner to corner.
      const Vector2 p{0.5f + (W() - 1) * i / kSteps, 0.5f + (H() - 1) * j / kSteps};
      bool covered = false;
      for (const Rect& r : black) covered = covered || r.Contains(p);
      gaps += covered ? 0 : 1;
    }
  EXPECT_EQ(gaps, 0) << "points of the screen the closed iris leaves open";
}

INSTANTIATE_TEST_SUITE_P(Phones, CanvasScalingAtBoot, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<PhoneScreen>& info) {
                           return std::string(info.param.name);
                         });

// A phone with a notch, rotated: the safe area is fitted again at once, and the HUD inside it
// stays clear of the notch.
TEST_F(CanvasScalingTest, TheSafeAreaIsFittedAgainWhenTheScreenChanges) {
  Screen::SetSize(1170, 2532);
  BootToLevel();
  auto* safe = engine::FindObjectOfType<SafeArea>();
  ASSERT_NE(safe, nullptr);
  const Rect portraitNotch{0, 102, 1170, 2532 - 102 - 141};
  Screen::SetSafeArea(portraitNotch);
  Step();
  const Rect fitted = Drawn(safe->gameObject());
  EXPECT_NEAR(fitted.y, portraitNotch.y, 0.5f);
  EXPECT_NEAR(fitted.yMax(), portraitNotch.yMax(), 0.5f);
  EXPECT_LE(Drawn(*Hud().settingsButton).yMax(), portraitNotch.yMax() + 0.5f);

  // Turned on its side: a new size, the notch now on the left.
  Screen::SetSize(2532, 1170);
  const Rect landscapeNotch{141, 0, 2532 - 141 - 102, 1170};
  Screen::SetSafeArea(landscapeNotch);
  Step();
  const Rect turned = Drawn(safe->gameObject());
  EXPECT_NEAR(turned.x, landscapeNotch.x, 0.5f);
  EXPECT_NEAR(turned.xMax(), landscapeNotch.xMax(), 0.5f);
  EXPECT_NEAR(turned.height, 1170.f, 0.5f);
  EXPECT_FLOAT_EQ(safe->minAnchorValue().x, 141.f / 2532.f);
  ExpectNoOverlaps();
  EXPECT_GE(Drawn(*Hud().settingsButton).x, landscapeNotch.x);
  EXPECT_LE(Drawn(*Hud().settingsButton).xMax(), landscapeNotch.xMax() + 0.5f);
}

}  // namespace
