/*
 * Drives a PanelManager's fades frame by frame and watches the alpha, the interactive flags and
 * the active state of its object. The tests build a panel, call Appear or Disappear, and then step
 * frames themselves, so lengths are measured in frames of 1/60 s. Appear switches the object on at
 * once and makes it interactive at full alpha; Disappear leaves it interactive until the fade ends
 * and the object goes inactive.
 */
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineFixture.h"
#include "ui/PanelManager.h"

using Veltrane::Managers::Menu::PanelManager;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class PanelFadeTest : public testing_support::EngineTest {
 protected:
  // A panel with half-second fades, at `alpha`, active or not.
  PanelManager* MakePanel(float alpha, bool active) {
    engine::GameObject* go = engine::GameObject::Create("Panel");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(alpha);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    auto* panel = go->AddComponent<PanelManager>();
    panel->appearTime = 0.5f;
    panel->disappearTime = 0.5f;
    panel->Initialize();
    // Switched last, so Initialize has already finished when an inactive panel is asked for.
    go->SetActive(active);
    return panel;
  }
  static bool Interactive(PanelManager* p) {
    return p->canvasGroup->interactable() && p->canvasGroup->blocksRaycasts();
  }
  // Frames until `done` holds (at most 600).
  template <class F>
  int FramesUntil(F done) {
    int frames = 0;
    // `done` is tested before the first step, so a condition that already holds gives 0. Giving up
    // returns 600 without failing; the callers' range checks catch that.
    while (!done() && frames < 600) {
      Step(1, kFrame);
      ++frames;
    }
    return frames;
  }
};

TEST_F(PanelFadeTest, FadesTakeTheSameRealTimeAtAnyTimeScale) {
  std::vector<int> inFrames, outFrames;
  for (float scale : {1.f, 0.f}) {
    SCOPED_TRACE(scale);
    Step();
    engine::Time::SetTimeScale(scale);
    PanelManager* panel = MakePanel(0.f, false);
    panel->Appear(nullptr);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FALSE(Interactive(panel));  // not interactive until fully in
    inFrames.push_back(FramesUntil([&] { return Interactive(panel); }));
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 1.f);
    panel->Disappear();
    EXPECT_TRUE(Interactive(panel));  // still interactive while fading out
    outFrames.push_back(FramesUntil([&] { return !panel->gameObject().activeSelf(); }));
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 0.f);
    EXPECT_FALSE(Interactive(panel));
    engine::Time::SetTimeScale(1.f);
  }
  // Half a second of 60 Hz frames, whatever the time scale.
  EXPECT_EQ(inFrames[0], inFrames[1]);
  EXPECT_EQ(outFrames[0], outFrames[1]);
  // 0.5 s at 1/60 s a frame is 30 frames. This also catches fades that never end, since two counts
  // of 600 would pass the equality checks above.
  EXPECT_NEAR(inFrames[0], 30, 1);
  EXPECT_NEAR(outFrames[0], 30, 1);
}

TEST_F(PanelFadeTest, AppearOnAVisiblePanelMakesItInteractiveAtOnce) {
  PanelManager* panel = MakePanel(1.f, true);
  panel->Appear(nullptr);
  EXPECT_TRUE(Interactive(panel));
}

TEST_F(PanelFadeTest, DisappearOnAnInactivePanelDoesNothing) {
  PanelManager* panel = MakePanel(0.6f, false);
  panel->Disappear();
  // 40 frames are 0.67 s, longer than a whole fade, so one started by mistake would have moved the
  // alpha off 0.6.
  Step(40, kFrame);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 0.6f);
  EXPECT_FALSE(panel->appearDisappearCoroutine);
}

TEST_F(PanelFadeTest, ANewFadeTurnsTheRunningOneAroundFromItsAlpha) {
  PanelManager* panel = MakePanel(0.f, false);
  panel->Appear(nullptr);
  Step(15, kFrame);  // about half way in
  const float halfway = panel->canvasGroup->alpha();
  EXPECT_GT(halfway, 0.3f);
  EXPECT_LT(halfway, 0.7f);
  panel->Disappear();
  Step(1, kFrame);
  EXPECT_LT(panel->canvasGroup->alpha(), halfway);  // going down from where it was
  const int out = FramesUntil([&] { return !panel->gameObject().activeSelf(); });
  // A fade-out that restarted at its full length would take about 30 frames.
  EXPECT_NEAR(out, 15, 2);  // only the half it had
  panel->Appear(nullptr);   // and back in from 0
  EXPECT_TRUE(panel->gameObject().activeSelf());
  Step(5, kFrame);
  EXPECT_GT(panel->canvasGroup->alpha(), 0.f);
  EXPECT_TRUE(panel->gameObject().activeSelf());  // the stopped fade-out does not switch it off
}

TEST_F(PanelFadeTest, AFadeOfNoLengthCompletesInItsFirstStep) {
  PanelManager* panel = MakePanel(0.f, false);
  // Set after Initialize ran with 0.5 s, so the panel has to use the field's value as it stands
  // when the fade starts.
  panel->appearTime = 0.f;
  panel->Appear(nullptr);
  Step(1, kFrame);
  EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 1.f);
  EXPECT_TRUE(Interactive(panel));
}

TEST_F(PanelFadeTest, APanelWithoutACanvasGroupIsNamed) {
  engine::GameObject* go = engine::GameObject::Create("Bare Panel");
  auto* panel = go->AddComponent<PanelManager>();
  try {
    panel->Initialize();
    FAIL() << "no error";
  } catch (const engine::SetupError& e) {
    // The message has to name both the object and the missing field.
    EXPECT_NE(std::string(e.what()).find("on 'Bare Panel': canvasGroup (no CanvasGroup"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
