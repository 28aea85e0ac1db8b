#include "UiFixture.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Text.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using testing_support::UiTest;

namespace {

std::vector<std::string> events;

// Records every pointer event it receives as "kind:object".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData&) override { Log("click"); }
  void OnBeginDrag(PointerEventData&) override { Log("begin"); }
  void OnDrag(PointerEventData& e) override {
    Log("drag");
    lastDrag = e.position;
    lastDelta = e.delta;
  }
  void OnEndDrag(PointerEventData&) override { Log("end"); }
  Vector2 lastDrag{0, 0}, lastDelta{0, 0};

 private:
  void Log(const char* kind) { events.push_back(std::string(kind) + ":" + name()); }
};

class UiEventTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    events.clear();
    canvas = MakeCanvas();
    // A full-screen backdrop that catches whatever nothing else takes.
    back = MakeWith<Image>(canvas, "back", {0, 0}, {0, 0});
    back->rectTransform().SetAnchors({0, 0}, {1, 1});
    back->rectTransform().SetSizeDelta({0, 0});
    back->gameObject().AddComponent<Recorder>();
  }
  // An image with a recorder, centred at `pos` (screen pixels) with the given size.
  Image* Target(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    Image* image = MakeWith<Image>(parent, name, pos, size, {0, 0});
    image->gameObject().AddComponent<Recorder>();
    return image;
  }
  using Log = std::vector<std::string>;
  GameObject* canvas = nullptr;
  Image* back = nullptr;
};

TEST_F(UiEventTest, ClickReachesTheTopmostRaycastTargetOnly) {
  Image* lower = Target(canvas, "lower", {500, 500}, {200, 200});
  Image* upper = Target(canvas, "upper", {550, 500}, {200, 200});  // later sibling: on top
  // A decoration over both that does not catch rays.
  MakeWith<Image>(canvas, "glass", {500, 500}, {400, 400}, {0, 0})->SetRaycastTarget(false);

  Tap({560, 500});
  EXPECT_EQ(events, (Log{"down:upper", "up:upper", "click:upper"}));

  events.clear();
  upper->SetRaycastTarget(false);
  Tap({560, 500});
  EXPECT_EQ(events, (Log{"down:lower", "up:lower", "click:lower"}));

  // A child without handlers passes the press to its nearest ancestor that has them.
  events.clear();
  MakeWith<Text>(&lower->gameObject(), "label", {0, 0}, {50, 50})->SetText("Go");
  Tap({500, 500});
  EXPECT_EQ(events, (Log{"down:lower", "up:lower", "click:lower"}));

  // Released somewhere else (a drag, as the recorder takes drags): the press ends without a
  // click, and nobody else is clicked.
  events.clear();
  Press({500, 500});
  Release({900, 1900});
  EXPECT_EQ(events, (Log{"down:lower", "begin:lower", "drag:lower", "up:lower", "end:lower"}));
}

TEST_F(UiEventTest, CanvasGroupsDecideWhoGetsAPress) {
  GameObject* outer = MakeElement(canvas, "outer", {0, 0}, {500, 500}, {400, 400});
  GameObject* inner = MakeElement(outer, "inner", {0.5f, 0.5f}, {0, 0}, {400, 400});
  Target(inner, "button", {200, 200}, {100, 100});
  CanvasGroup* outerGroup = outer->AddComponent<CanvasGroup>();
  CanvasGroup* innerGroup = inner->AddComponent<CanvasGroup>();
  struct Case {
    float alpha;
    bool outerBlocks, innerBlocks;
    const char* receiver;
  };
  const Case cases[] = {
      {1.f, true, true, "button"},
      {0.f, true, true,
       "button"},  // invisible but still blocking: a fading panel keeps its presses
      {0.5f, false, true, "back"},  // a group that stops blocking lets rays through its subtree
      {1.f, true, false, "back"},
  };
  for (const Case& c : cases) {
    events.clear();
    outerGroup->SetAlpha(c.alpha);
    outerGroup->SetBlocksRaycasts(c.outerBlocks);
    innerGroup->SetBlocksRaycasts(c.innerBlocks);
    Tap({500, 500});
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), std::string("down:") + c.receiver)
        << c.alpha << c.outerBlocks << c.innerBlocks;
  }
  // Nested alphas multiply; a disabled group counts for nothing.
  outerGroup->SetAlpha(0.5f);
  innerGroup->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*inner), 0.25f);
  innerGroup->SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*inner), 0.5f);
}

TEST_F(UiEventTest, DragsBeginPastTheThresholdAndFollowThePointer) {
  Image* knob = Target(canvas, "knob", {500, 500}, {200, 200});
  Press({500, 500});
  MoveTo({505, 500});  // within the threshold: no drag yet
  EXPECT_EQ(events, (Log{"down:knob"}));
  MoveTo({530, 500});
  MoveTo({560, 520});
  EXPECT_EQ(events, (Log{"down:knob", "begin:knob", "drag:knob", "drag:knob"}));
  auto* rec = knob->GetComponent<Recorder>();
  EXPECT_EQ(rec->lastDrag, Vector2(560, 520));
  EXPECT_EQ(rec->lastDelta, Vector2(30, 20));
  // The drag keeps going to the pressed object even off its rectangle.
  MoveTo({900, 1500});
  Release({900, 1500});
  EXPECT_EQ(events, (Log{"down:knob", "begin:knob", "drag:knob", "drag:knob", "drag:knob",
                         "up:knob", "end:knob"}));
}

TEST_F(UiEventTest, TouchesDragIndependentlyByFingerId) {
  Image* left = Target(canvas, "left", {200, 500}, {200, 200});
  Image* right = Target(canvas, "right", {800, 500}, {200, 200});
  Touch(3, {200, 500}, TouchPhase::Began);
  Touch(7, {800, 500}, TouchPhase::Began);
  Step();
  Touch(3, {200, 560}, TouchPhase::Moved);
  Touch(7, {740, 500}, TouchPhase::Moved);
  Step();
  EXPECT_EQ(left->GetComponent<Recorder>()->lastDrag, Vector2(200, 560));
  EXPECT_EQ(right->GetComponent<Recorder>()->lastDrag, Vector2(740, 500));
  events.clear();
  Touch(7, {740, 500}, TouchPhase::Ended);
  Step();
  // Released over the object it pressed and dragged: that is still a click.
  EXPECT_EQ(events, (Log{"up:right", "click:right", "end:right"}));
  EXPECT_EQ(left->GetComponent<Recorder>()->lastDrag, Vector2(200, 560))
      << "finger 3 is still down";
  // A tap that begins and ends within one frame still presses and clicks.
  events.clear();
  Touch(9, {800, 500}, TouchPhase::Began);
  Touch(9, {800, 500}, TouchPhase::Ended);
  Step();
  EXPECT_EQ(events, (Log{"down:right", "up:right", "click:right"}));
  // A finger that lands and moves within one frame presses where it landed.
  events.clear();
  Touch(5, {200, 500}, TouchPhase::Began);
  Touch(5, {200, 900}, TouchPhase::Moved);
  Step();
  EXPECT_EQ(events, (Log{"down:left", "begin:left", "drag:left"}));
  Touch(5, {200, 900}, TouchPhase::Ended);
  Step();
  // A cancelled touch is not a click.
  events.clear();
  Touch(4, {800, 500}, TouchPhase::Began);
  Step();
  Touch(4, {800, 500}, TouchPhase::Canceled);
  Step();
  EXPECT_EQ(events, (Log{"down:right", "up:right"}));
}

TEST_F(UiEventTest, APressThatStartsOverUiKeepsTheWorldOut) {
  // Nothing under the pointer: the backdrop is switched off.
  back->SetEnabled(false);
  Target(canvas, "button", {500, 500}, {200, 200});
  Press({50, 50});
  EXPECT_FALSE(engine->input().pointerOverUI());
  Release({50, 50});

  Press({500, 500});
  EXPECT_TRUE(engine->input().pointerOverUI());
  MoveTo({50, 50});  // leaving the UI does not hand the press to the world
  EXPECT_TRUE(engine->input().pointerOverUI());
  Release({50, 50});
  EXPECT_TRUE(engine->input().pointerOverUI()) << "still over UI on the release frame";
  Step();
  EXPECT_FALSE(engine->input().pointerOverUI());

  Touch(1, {500, 500}, TouchPhase::Began);
  Step();
  EXPECT_TRUE(engine->input().pointerOverUI()) << "touches count too";
}

}  // namespace

namespace {

class Thrower : public Behaviour, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData&) override { throw std::runtime_error("broken handler"); }
};

TEST_F(UiEventTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  Image* target = Target(canvas, "target", {500, 500}, {200, 200});
  target->gameObject().AddComponent<Thrower>();
  log::Capture capture;
  Tap({500, 500});
  EXPECT_TRUE(capture.Contains("broken handler", log::Level::Error));
  EXPECT_EQ(events, (Log{"down:target", "up:target", "click:target"}));
}

}  // namespace
