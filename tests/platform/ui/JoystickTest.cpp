/*
 * Presses, drags and releases a pointer over an on-screen joystick and compares the direction it
 * reports with values worked out by hand. The fixture builds a full-screen touch area holding a
 * base, which in turn holds a knob, and the cases of a test all run through one stick. Each case
 * therefore ends with a release, so that the next press starts afresh.
 */
#include "UiFixture.h"
#include "platform/ui/DynamicJoystick.h"
#include "platform/ui/Image.h"

#include <cmath>

using namespace engine;
using testing_support::UiTest;

namespace {

class JoystickTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* canvas = MakeCanvas();
    // The touch area covers the screen; its image is invisible but catches presses.
    GameObject* area = MakeElement(canvas, "area", {0, 0}, {0, 0}, {0, 0});
    // With the anchors at opposite corners, the zero size passed above means no difference from
    // the parent, so the area fills the canvas.
    RectOf(*area)->SetAnchors({0, 0}, {1, 1});
    area->AddComponent<Image>()->SetColor(Color::Clear());
    GameObject* base = MakeElement(area, "base", {0.5f, 0.5f}, {0, 0}, {200, 200});  // radius 100
    // Base and knob let rays through, so a press over them still lands on the area, which carries
    // the joystick component.
    base->AddComponent<Image>()->SetRaycastTarget(false);
    GameObject* knob = MakeElement(base, "knob", {0.5f, 0.5f}, {0, 0}, {60, 60});
    knob->AddComponent<Image>()->SetRaycastTarget(false);
    stick = area->AddComponent<DynamicJoystick>();
    stick->background = RectOf(*base);
    stick->handle = RectOf(*knob);
    base->SetActive(false);
  }
  Vector2 BaseCentre() { return stick->background->worldRect().center(); }

  DynamicJoystick* stick = nullptr;
  static constexpr Vector2 kStart{300, 400};
};

void ExpectVec(Vector2 got, Vector2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

TEST_F(JoystickTest, AppearsUnderTheFingerAndReportsTheKnobOffset) {
  struct Case {
    Vector2 drag;
    float deadZone;
    Vector2 want;
    Vector2 baseCentre;  // after the drag
  };
  const Case cases[] = {
      {{50, 0}, 0, {0.5f, 0}, kStart},
      {{0, -100}, 0, {0, -1}, kStart},
      {{-60, 80}, 0, {-0.6f, 0.8f}, kStart},
      // Past the range: full deflection, and the base is pulled along behind the finger.
      {{300, 0}, 0, {1, 0}, kStart + Vector2(200, 0)},
      // Inside the dead zone: nothing.
      {{5, 5}, 0.1f, {0, 0}, kStart},
  };
  for (const Case& c : cases) {
    stick->deadZone = c.deadZone;
    Press(kStart);
    EXPECT_TRUE(stick->background->gameObject().activeSelf());
    ExpectVec(BaseCentre(), kStart, "the base appears under the finger");
    // The drag is measured against the radius of 100: (-60, 80) is exactly 100 long and gives
    // (-0.6, 0.8), while (5, 5) comes to about 0.07, under the dead zone of 0.1. A drag of 300
    // overshoots by 200, which is how far the base moves.
    MoveTo(kStart + c.drag);
    ExpectVec(stick->Direction(), c.want, "input");
    ExpectVec(BaseCentre(), c.baseCentre, "base");
    ExpectVec(stick->handle->anchoredPosition(), c.want * 100.f, "the knob sits at the input");
    Release(kStart + c.drag);
    ExpectVec(stick->Direction(), {0, 0}, "released");
    EXPECT_FALSE(stick->background->gameObject().activeSelf());
  }
}

TEST_F(JoystickTest, SnapsToTheAxes) {
  struct Case {
    AxisOptions axes;
    Vector2 drag;
    Vector2 want;
  };
  const Case cases[] = {
      {AxisOptions::Both, {90, 20}, {1, 0}},    // close to the x axis
      {AxisOptions::Both, {50, 50}, {1, 1}},    // a diagonal keeps both
      {AxisOptions::Both, {10, -90}, {0, -1}},  // close to the y axis
      {AxisOptions::Both, {-30, 0}, {-1, 0}},
      {AxisOptions::Horizontal, {30, 80}, {1, 0}},  // one axis only: the other is dropped
      {AxisOptions::Vertical, {30, -80}, {0, -1}},
  };
  stick->snapX = stick->snapY = true;
  for (const Case& c : cases) {
    stick->axisOptions = c.axes;
    Press(kStart);
    MoveTo(kStart + c.drag);
    // Snapping drops the magnitude as well: a drag of -30 along x is 0.3 of the radius, yet a full
    // -1 is expected.
    ExpectVec(stick->Direction(), c.want, "snapped");
    Release(kStart + c.drag);
  }
}

}  // namespace
