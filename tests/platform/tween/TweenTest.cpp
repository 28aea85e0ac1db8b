#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

#include <cstring>
#include <stdexcept>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

class TweenTest : public EngineTest {
 protected:
  Transform& NewTransform(const char* name = "tweened") {
    return GameObject::Create(name)->transform();
  }
  // Frames of a quarter second (below the engine's longest frame), `seconds` in all.
  void Run(double seconds) { Step(static_cast<int>(seconds * 4 + 0.5), 0.25); }
};

// A component whose fields tweens write through getters and setters.
class Gauge : public Behaviour {
 public:
  float level = 0.f;
  Vector2 anchor{0.f};
};

TEST_F(TweenTest, MovesOneAxisWithTheDefaultEasingAndLandsExactly) {
  Transform& t = NewTransform();
  t.SetPosition({3.f, 1.f, -2.f});
  int updates = 0, completions = 0;
  Tween lift =
      tween::MoveY(t, 2.f, 1.f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
  EXPECT_TRUE(lift.IsActive());
  Run(0.5);
  EXPECT_NEAR(t.position().y, 1.75f, 1e-5f);  // out-quad: 3/4 of the way at half time
  EXPECT_EQ(t.position().x, 3.f);
  EXPECT_EQ(t.position().z, -2.f);
  Run(0.5);
  EXPECT_EQ(t.position().y, 2.f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(updates, 4);
  EXPECT_FALSE(lift.IsActive());
  Run(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesToTheEnd) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    Transform& t = NewTransform();
    int completions = 0;
    Tween move = tween::LocalMove(t, {4.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear).OnComplete([&] {
      ++completions;
    });
    Run(0.25);
    move.Kill(complete);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(t.localPosition().x, complete ? 4.f : 1.f);
    EXPECT_EQ(completions, complete ? 1 : 0);
    Run(1);
    move.Kill(true);  // a handle of an ended tween does nothing
    EXPECT_EQ(t.localPosition().x, complete ? 4.f : 1.f);
    EXPECT_EQ(completions, complete ? 1 : 0);
  }
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroWhileGameTimeTweensFreeze) {
  Transform& game = NewTransform("game");
  Transform& real = NewTransform("real");
  tween::MoveX(game, 1.f, 0.5f);
  tween::MoveX(real, 1.f, 0.5f).SetUpdate(true);
  // The time scale itself eased to 0 over 0.3 s of real time, as a pause screen does.
  bool paused = false;
  tween::To([] { return Time::timeScale(); }, [](float s) { Time::SetTimeScale(s); }, 0.f, 0.3f)
      .SetEase(Ease::OutCirc)
      .SetUpdate(true)
      .OnComplete([&] { paused = true; });
  Step(3, 0.1);
  EXPECT_TRUE(paused);
  EXPECT_EQ(Time::timeScale(), 0.f);
  const float frozenAt = game.position().x;
  EXPECT_GT(frozenAt, 0.f);
  EXPECT_LT(frozenAt, 1.f);
  Step(5, 0.1);
  EXPECT_EQ(game.position().x, frozenAt);
  EXPECT_EQ(real.position().x, 1.f);
  Time::SetTimeScale(1.f);
  Step(5, 0.1);
  EXPECT_EQ(game.position().x, 1.f);
}

struct TurnCase {
  float from, to, atHalf;
};

TEST_F(TweenTest, RotationTurnsEachAxisTheShortestWay) {
  // 350 -> 50 turns +60 through 20; 10 -> 300 turns -70 through 335.
  for (const TurnCase& c : {TurnCase{350.f, 50.f, 20.f}, TurnCase{10.f, 300.f, 335.f}}) {
    SCOPED_TRACE(c.from);
    for (bool world : {false, true}) {
      Transform& t = NewTransform();
      t.SetLocalEulerAngles({0.f, c.from, 0.f});
      Tween turn = world ? tween::Rotate(t, {0.f, c.to, 0.f}, 1.f)
                         : tween::LocalRotate(t, {0.f, c.to, 0.f}, 1.f);
      turn.SetEase(Ease::Linear);
      Run(0.5);
      EXPECT_NEAR(math::DeltaAngle(t.eulerAngles().y, c.atHalf), 0.f, 1e-3f);
      Run(0.5);
      EXPECT_NEAR(math::DeltaAngle(t.eulerAngles().y, c.to), 0.f, 1e-3f);
    }
  }
}

TEST_F(TweenTest, PunchReturnsToItsStartAndJumpLandsOnItsTarget) {
  Transform& t = NewTransform();
  t.SetLocalScale(Vector3(2.f));
  tween::PunchScale(t, Vector3(0.2f), 0.5f, 10, 1.f);
  bool moved = false;
  for (int i = 0; i < 30; ++i) {
    Step(1, 1.0 / 60.0);
    moved = moved || t.localScale().x != 2.f;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(t.localScale(), Vector3(2.f));

  Transform& piece = NewTransform("piece");
  piece.SetPosition({1.f, 2.f, 0.f});
  float highest = 0.f;
  tween::Jump(piece, {3.f, 0.f, -1.f}, 1.5f, 1, 1.f).OnUpdate([&] {
    highest = std::max(highest, piece.position().y);
  });
  Run(1);
  EXPECT_EQ(piece.position(), Vector3(3.f, 0.f, -1.f));
  EXPECT_GT(highest, 2.f);  // it arcs above its start before coming down
}

TEST_F(TweenTest, PunchCompletedBeforeTheNextNeverDrifts) {
  Transform& t = NewTransform();
  Tween punch;
  for (int click = 0; click < 3; ++click) {
    punch.Complete();
    punch = tween::PunchScale(t, Vector3(0.1f), 0.3f, 10, 1.f).SetUpdate(true);
    Step(2, 1.0 / 60.0);
    EXPECT_NE(t.localScale(), Vector3(1.f));
  }
  punch.Complete();
  EXPECT_EQ(t.localScale(), Vector3(1.f));
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
  auto* go = GameObject::Create("doomed");
  auto* gauge = go->AddComponent<Gauge>();
  int calls = 0;
  Tween own = tween::MoveX(go->transform(), 5.f, 1.f).OnUpdate([&] { ++calls; }).OnComplete([&] {
    ++calls;
  });
  // The setter writes into the component: it must never run once the component is gone.
  Tween bound = tween::To(
      gauge, [gauge] { return gauge->anchor; }, [gauge](Vector2 v) { gauge->anchor = v; },
      Vector2(10.f, -10.f), 1.f);
  bound.OnComplete([&] { ++calls; });
  Run(0.25);
  EXPECT_GT(gauge->anchor.x, 0.f);
  EXPECT_LT(gauge->anchor.y, 0.f);
  Destroy(go);
  Step();  // the frame that carries the destroy out still updates the tweens
  calls = 0;
  Run(1);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(own.IsActive());
  EXPECT_FALSE(bound.IsActive());
  EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByObjectStopsItsTweensAndItsComponentsTweens) {
  auto* go = GameObject::Create("owner");
  auto* gauge = go->AddComponent<Gauge>();
  Transform& other = NewTransform("other");
  tween::Scale(go->transform(), 3.f, 1.f);
  tween::To(
      gauge, [gauge] { return gauge->level; }, [gauge](float v) { gauge->level = v; }, 1.f, 1.f);
  Tween untouched = tween::Scale(other, 3.f, 1.f);
  EXPECT_EQ(tween::Kill(go, true), 2);
  EXPECT_EQ(go->transform().localScale(), Vector3(3.f));
  EXPECT_EQ(gauge->level, 1.f);
  EXPECT_TRUE(untouched.IsActive());
}

TEST_F(TweenTest, LoopsRestartOrSwingBackAndEndlessOnesCompleteTheirLoopWhenKilled) {
  Transform& restart = NewTransform("restart");
  Transform& yoyo = NewTransform("yoyo");
  int completions = 0;
  tween::MoveX(restart, 1.f, 1.f).SetEase(Ease::Linear).SetLoops(2);
  tween::MoveX(yoyo, 1.f, 1.f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo).OnComplete([&] {
    ++completions;
  });
  const float restartAt[] = {0.5f, 0.5f, 1.f, 1.f};  // at 0.5, 1.5, 2.5 and 3.5 s
  const float yoyoAt[] = {0.5f, 0.5f, 0.5f, 1.f};
  for (int i = 0; i < 4; ++i) {
    Run(i == 0 ? 0.5 : 1.0);
    EXPECT_FLOAT_EQ(restart.position().x, restartAt[i]) << i;
    EXPECT_FLOAT_EQ(yoyo.position().x, yoyoAt[i]) << i;
  }
  EXPECT_EQ(completions, 1);

  Transform& endless = NewTransform("endless");
  Tween forever =
      tween::MoveX(endless, 2.f, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  Run(1.25);  // going back in its second loop
  EXPECT_FLOAT_EQ(endless.position().x, 1.5f);
  forever.Kill(true);
  EXPECT_EQ(endless.position().x, 0.f);  // the end of the loop it was in
}

TEST_F(TweenTest, NumberTweensCountAndEndExactly) {
  std::vector<int> shown;
  tween::Integer(100, 200, 0.5f, [&](int v) { shown.push_back(v); }).SetEase(Ease::Linear);
  float last = 0.f;
  tween::Number(0.f, 1.f, 0.5f, [&](float v) { last = v; }).SetEase(Ease::InOutBack);
  Step(30, 1.0 / 60.0);
  ASSERT_EQ(shown.size(), 30u);
  EXPECT_EQ(shown.back(), 200);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i - 1], shown[i]);
  EXPECT_GT(shown.front(), 100);
  EXPECT_EQ(last, 1.f);
}

TEST_F(TweenTest, FailingCallbackIsLoggedAndOtherTweensGoOn) {
  Transform& a = NewTransform("a");
  Transform& b = NewTransform("b");
  log::Capture captured;
  tween::MoveX(a, 1.f, 0.25f).OnComplete([] { throw std::runtime_error("completion failed"); });
  tween::MoveX(b, 1.f, 0.5f);
  Run(0.5);
  EXPECT_EQ(a.position().x, 1.f);
  EXPECT_EQ(b.position().x, 1.f);
  EXPECT_EQ(tween::ActiveCount(), 0);
  EXPECT_TRUE(captured.Contains("completion failed", log::Level::Error));
}

// Running tweens in the middle of their loop: a throwing setter is logged against its target's
// component and the tween goes on; an update callback may stop its own tween or one further on in
// the same frame; a tween bound with SetTarget stops silently when that object goes.
TEST_F(TweenTest, CallbacksAndFailuresInTheMiddleOfARun) {
  log::Capture captured;
  auto* gauge = GameObject::Create("host")->AddComponent<Gauge>();
  int setterCalls = 0;
  tween::To(
      gauge, [gauge] { return gauge->level; },
      [&](float v) {
        if (++setterCalls == 2) throw std::runtime_error("setter failed");
        gauge->level = v;
      },
      1.f, 2.f)
      .SetEase(Ease::Linear);

  int selfUpdates = 0, selfCompletions = 0;
  Tween self = tween::Number(0.f, 1.f, 2.f, [](float) {});
  self.OnUpdate([&] {
        if (++selfUpdates == 2) self.Kill();
      })
      .OnComplete([&] { ++selfCompletions; });

  int laterValues = 0, killerUpdates = 0;
  Tween later;
  tween::Number(0.f, 1.f, 2.f, [](float) {}).OnUpdate([&] {
    if (++killerUpdates == 2) later.Kill();  // before `later` has run this frame
  });
  later = tween::Number(0.f, 1.f, 2.f, [&](float) { ++laterValues; });

  GameObject* watched = GameObject::Create("watched");
  float linked = 0.f;
  Tween link = tween::Number(0.f, 1.f, 2.f, [&](float v) { linked = v; }).SetTarget(watched);

  Run(0.5);
  EXPECT_EQ(setterCalls, 2);
  EXPECT_FLOAT_EQ(gauge->level, 0.125f) << "the failing frame wrote nothing";
  EXPECT_TRUE(captured.Contains("'host'", log::Level::Error));
  EXPECT_TRUE(captured.Contains("during tween update: setter failed", log::Level::Error));
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(selfUpdates, 2);
  EXPECT_EQ(laterValues, 1);

  Destroy(watched);
  Step(1, 0.25);  // the destroy is carried out at the end of this frame
  const float whenDestroyed = linked;
  Run(0.5);
  EXPECT_FLOAT_EQ(gauge->level, 0.625f) << "the tween went on after the failure";
  EXPECT_EQ(selfUpdates, 2);
  EXPECT_EQ(selfCompletions, 0);
  EXPECT_EQ(laterValues, 1);
  EXPECT_FALSE(later.IsActive());
  EXPECT_EQ(linked, whenDestroyed);
  EXPECT_FALSE(link.IsActive());
}

// Unbound getter/setter tweens are stepped by the pass's fast path, bound ones tween by tween:
// made alike, they give the same values to the bit, frame after frame, for every easing, through
// loop changes and their end.
TEST_F(TweenTest, FastAndBoundTweensGiveTheSameValuesToTheBit) {
  auto* host = GameObject::Create("host")->AddComponent<Gauge>();
  constexpr int kEases = static_cast<int>(Ease::InOutBounce) + 1;
  std::vector<float> fast(kEases * 2, 0.f), bound(kEases * 2, 0.f);
  for (int i = 0; i < kEases * 2; ++i) {
    const Ease ease = static_cast<Ease>(i / 2);
    const LoopType loop = i % 2 ? LoopType::Yoyo : LoopType::Restart;
    float* f = &fast[static_cast<size_t>(i)];
    float* b = &bound[static_cast<size_t>(i)];
    tween::To([f] { return *f; }, [f](float v) { *f = v; }, 2.f, 0.37f)
        .SetEase(ease)
        .SetLoops(3, loop);
    tween::To(
        host, [b] { return *b; }, [b](float v) { *b = v; }, 2.f, 0.37f)
        .SetEase(ease)
        .SetLoops(3, loop);
  }
  for (int frame = 0; frame < 80; ++frame) {
    Step(1, 1.0 / 60.0);
    ASSERT_EQ(std::memcmp(fast.data(), bound.data(), fast.size() * sizeof(float)), 0)
        << "frame " << frame;
  }
  EXPECT_EQ(fast[static_cast<size_t>(Ease::OutQuad) * 2], 2.f);  // the restart loops ended at 2
  EXPECT_EQ(tween::ActiveCount(), 0);
}

// Tweens run in the order they started, however the pass steps them: of three tweens writing one
// value the last started has the last word each frame; a setter that pauses, re-eases or kills
// a tween further on, or throws, has its effect in the same frame, as it would one by one.
TEST_F(TweenTest, SettersActInOrderOnTweensFurtherOnInTheSameFrame) {
  log::Capture captured;
  auto* host = GameObject::Create("host")->AddComponent<Gauge>();
  float shared = 0.f;
  tween::Number(0.f, 10.f, 1.f, [&](float v) { shared = v; }).SetEase(Ease::Linear);
  tween::Number(0.f, 20.f, 1.f, [&](float v) { shared = v; }).SetEase(Ease::Linear).SetTarget(host);
  tween::Number(0.f, 30.f, 1.f, [&](float v) { shared = v + 100.f; }).SetEase(Ease::Linear);

  int frame = 0, thrown = 0;
  float paused = 0.f, killed = 0.f, reEased = 0.f, afterThrow = 0.f;
  Tween pausedTween, killedTween, reEasedTween;
  tween::Number(0.f, 1.f, 1.f, [&](float) {
    if (++frame == 3) {
      pausedTween.Pause();
      killedTween.Kill();
      reEasedTween.SetEase(Ease::InQuad);
    }
  });
  pausedTween = tween::Number(0.f, 1.f, 1.f, [&](float v) { paused = v; }).SetEase(Ease::Linear);
  killedTween = tween::Number(0.f, 1.f, 1.f, [&](float v) { killed = v; }).SetEase(Ease::Linear);
  reEasedTween = tween::Number(0.f, 1.f, 1.f, [&](float v) { reEased = v; }).SetEase(Ease::Linear);
  tween::Number(0.f, 1.f, 1.f, [&](float) {
    if (++thrown == 4) throw std::runtime_error("setter failed");
  });
  tween::Number(0.f, 1.f, 1.f, [&](float v) { afterThrow = v; }).SetEase(Ease::Linear);

  Step(2, 0.1);
  const float pausedAt = paused, killedAt = killed;
  EXPECT_FLOAT_EQ(pausedAt, 0.2f);
  Step(1, 0.1);  // frame 3: the first setter stops two tweens and re-eases a third before they run
  EXPECT_EQ(paused, pausedAt);
  EXPECT_EQ(killed, killedAt);
  EXPECT_FALSE(killedTween.IsActive());
  EXPECT_FLOAT_EQ(reEased, Evaluate(Ease::InQuad, 0.3f));
  Step(1, 0.1);  // frame 4: a setter throws; the tween after it still moves
  EXPECT_TRUE(captured.Contains("setter failed", log::Level::Error));
  EXPECT_FLOAT_EQ(afterThrow, 0.4f);
  EXPECT_FLOAT_EQ(shared, 100.f + 30.f * 0.4f);  // the last started writes last
  Step(1, 0.1);
  EXPECT_EQ(paused, pausedAt);
  EXPECT_FLOAT_EQ(afterThrow, 0.5f);
}

// A tween stops silently once any object it is bound to goes: the transform it moves, the
// object named by SetTarget, or either of both.
TEST_F(TweenTest, BoundTweensStopWhenAnyOfTheirObjectsGoes) {
  struct Case {
    const char* name;
    bool target;     // also bound to a second object with SetTarget
    bool killMoved;  // destroy the moved object (else the target)
  };
  const Case cases[] = {{"moved object only", false, true},
                        {"both, the moved object goes", true, true},
                        {"both, the target goes", true, false}};
  for (const Case& c : cases) {
    GameObject* moved = GameObject::Create("moved");
    GameObject* target = GameObject::Create("target");
    Transform& survivor = NewTransform("survivor");
    int updates = 0;
    Tween t = tween::MoveX(moved->transform(), 4.f, 2.f).OnUpdate([&] { ++updates; });
    if (c.target) t.SetTarget(target);
    tween::MoveX(survivor, 4.f, 2.f);
    Run(0.5);
    Destroy(c.killMoved ? moved : target);
    Step(1, 0.25);  // the destroy is carried out at the end of this frame
    const int before = updates;
    const float survivorX = survivor.position().x;
    Run(0.5);
    EXPECT_EQ(updates, before) << c.name;
    EXPECT_FALSE(t.IsActive()) << c.name;
    EXPECT_GT(survivor.position().x, survivorX) << c.name;
    tween::KillAll();
  }
}

TEST_F(TweenTest, RefusesBadArguments) {
  Transform& t = NewTransform();
  EXPECT_THROW(tween::MoveX(t, 1.f, -1.f), std::invalid_argument);
  EXPECT_THROW(tween::Jump(t, Vector3(0.f), 1.f, 0, 1.f), std::invalid_argument);
  EXPECT_THROW(tween::PunchScale(t, Vector3(1.f), 1.f, 0), std::invalid_argument);
  EXPECT_THROW(tween::MoveX(t, 1.f, 1.f).SetDelay(-1.f), std::invalid_argument);
  EXPECT_EQ(tween::ActiveCount(), 1);  // only the tween whose delay was refused was started
}

TEST(TweenWithoutEngineTest, StartingNeedsARunningEngineAndHandlesStayHarmless) {
  Tween none;
  EXPECT_FALSE(none.IsActive());
  none.Kill(true);
  EXPECT_THROW(tween::Number(0.f, 1.f, 1.f, [](float) {}), std::logic_error);
  EXPECT_EQ(tween::KillAll(), 0);
}

}  // namespace
