/*
 * Runs position, size and alpha tweens on one UI element by stepping frames of a fixed length,
 * then checks the values half way, at the end, and after the element is destroyed.
 */
#include "UiFixture.h"
#include "platform/app/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

using namespace engine;
using testing_support::UiTest;

namespace {

using UiTweensTest = UiTest;

TEST_F(UiTweensTest, AnchoredPositionSizeAndAlphaTween) {
  GameObject* canvas = MakeCanvas();
  GameObject* knob = MakeElement(canvas, "knob", {0, 0}, {100, 100}, {50, 50});
  CanvasGroup* group = knob->AddComponent<CanvasGroup>();
  bool done = false;
  tween::AnchorPos(*RectOf(*knob), {300, 100}, 1.f).SetEase(Ease::Linear).OnComplete([&] {
    done = true;
  });
  tween::SizeDelta(*RectOf(*knob), {150, 50}, 1.f).SetEase(Ease::Linear);
  // The fade runs on real time, so a paused game does not hold it.
  engine->time().timeScale = 0.f;
  tween::Fade(*group, 0.f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
  engine->time().timeScale = 1.f;
  // Half a second: x is half way from 100 to 300, the width half way from 50 to 150, and the
  // 0.5-second fade is over.
  Step(30, 1.0 / 60.0);
  EXPECT_NEAR(RectOf(*knob)->anchoredPosition().x, 200, 1.f);
  EXPECT_NEAR(RectOf(*knob)->sizeDelta().x, 100, 1.f);
  EXPECT_NEAR(group->alpha(), 0.f, 1e-4f);
  // One frame more than the 30 left, so rounding in the summed steps cannot leave the tweens just
  // short.
  Step(31, 1.0 / 60.0);
  EXPECT_TRUE(done);
  EXPECT_EQ(RectOf(*knob)->anchoredPosition(), Vector2(300, 100));
  EXPECT_NEAR(knob->transform().position().x, 300, 1e-3f) << "the Transform follows";

  // Bound to the component: destroying the object stops the tween silently.
  tween::AnchorPos(*RectOf(*knob), {0, 0}, 1.f);
  DestroyImmediate(knob);
  EXPECT_NO_THROW(Step(5));
}

}  // namespace
