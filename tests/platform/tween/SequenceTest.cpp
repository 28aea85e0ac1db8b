#include "platform/object/GameObject.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

class SequenceTest : public EngineTest {
 protected:
  Transform& NewTransform(const char* name) { return GameObject::Create(name)->transform(); }
  void Run(double seconds) { Step(static_cast<int>(seconds * 4 + 0.5), 0.25); }
  static Tween Slide(Transform& t, float seconds) {
    return tween::MoveX(t, 1.f, seconds).SetEase(Ease::Linear);
  }
};

TEST_F(SequenceTest, AppendRunsInTurnJoinRunsAlongsideCallbacksFireWhenReached) {
  Transform& a = NewTransform("a");
  Transform& b = NewTransform("b");
  Transform& c = NewTransform("c");
  std::vector<std::string> events;
  Sequence s = tween::Sequence()
                   .Append(Slide(a, 0.5f))
                   .Append(Slide(b, 0.5f))
                   .Join(Slide(c, 1.f))
                   .AppendCallback([&] { events.push_back("callback"); })
                   .AppendInterval(0.5f)
                   .OnComplete([&] { events.push_back("done"); });
  EXPECT_FLOAT_EQ(s.Duration(), 2.f);
  Run(0.25);
  EXPECT_FLOAT_EQ(a.position().x, 0.5f);
  EXPECT_EQ(b.position().x, 0.f);
  EXPECT_EQ(c.position().x, 0.f);
  Run(0.5);  // 0.75 s
  EXPECT_EQ(a.position().x, 1.f);
  EXPECT_FLOAT_EQ(b.position().x, 0.5f);
  EXPECT_FLOAT_EQ(c.position().x, 0.25f);
  Run(0.75);  // 1.5 s: the joined tween has ended, then the callback
  EXPECT_EQ(b.position().x, 1.f);
  EXPECT_EQ(c.position().x, 1.f);
  EXPECT_EQ(events, std::vector<std::string>{"callback"});
  Run(0.5);  // the interval
  EXPECT_EQ(events, (std::vector<std::string>{"callback", "done"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, DelaysHoldTheStartAndStartValuesAreReadWhenTheDelayEnds) {
  Transform& t = NewTransform("delayed");
  Tween move = tween::MoveX(t, 2.f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  EXPECT_FALSE(move.IsPlaying());
  Run(0.25);
  EXPECT_EQ(t.position().x, 0.f);
  t.SetPosition({1.f, 0.f, 0.f});  // moved while waiting: the tween starts from here
  Run(0.5);                        // 0.25 s into the run
  EXPECT_TRUE(move.IsPlaying());
  EXPECT_FLOAT_EQ(t.position().x, 1.5f);
  Run(0.25);
  EXPECT_EQ(t.position().x, 2.f);

  // A delayed sequence, and a delayed tween inside one.
  Transform& u = NewTransform("in sequence");
  Sequence s = tween::Sequence().Append(Slide(u, 0.5f).SetDelay(0.25f)).SetDelay(0.25f);
  EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
  Run(0.5);
  EXPECT_EQ(u.position().x, 0.f);
  Run(0.25);
  EXPECT_FLOAT_EQ(u.position().x, 0.5f);
  Run(0.25);
  EXPECT_EQ(u.position().x, 1.f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillWithCompletionFinishesEveryPartInOrder) {
  Transform& a = NewTransform("a");
  Transform& b = NewTransform("b");
  std::vector<std::string> events;
  Sequence s = tween::Sequence()
                   .Append(Slide(a, 1.f).OnComplete([&] { events.push_back("a"); }))
                   .AppendCallback([&] { events.push_back("callback"); })
                   .Append(Slide(b, 1.f).OnComplete([&] { events.push_back("b"); }))
                   .OnComplete([&] { events.push_back("sequence"); });
  Run(0.25);
  s.Kill(true);
  EXPECT_EQ(a.position().x, 1.f);
  EXPECT_EQ(b.position().x, 1.f);
  EXPECT_EQ(events, (std::vector<std::string>{"a", "callback", "b", "sequence"}));

  Transform& c = NewTransform("c");
  Sequence stopped = tween::Sequence().Append(Slide(c, 1.f));
  Run(0.5);
  stopped.Kill();
  Run(1);
  EXPECT_FLOAT_EQ(c.position().x, 0.5f);
}

TEST_F(SequenceTest, ShowAndHideOnUnscaledTimeAsOneSequence) {
  // Fade and scale together, on real time, as an on-screen widget does while the game is paused.
  auto* go = GameObject::Create("widget");
  float alpha = 0.f;
  go->transform().SetLocalScale(Vector3(0.f));
  Sequence show = tween::Sequence()
                      .Append(tween::To(
                          go, [&] { return alpha; }, [&](float v) { alpha = v; }, 1.f, 0.5f))
                      .Join(tween::Scale(go->transform(), 1.f, 0.5f).SetEase(Ease::OutBack, 3.f))
                      .SetUpdate(true);
  Time::SetTimeScale(0.f);
  Run(0.5);
  EXPECT_EQ(alpha, 1.f);
  EXPECT_EQ(go->transform().localScale(), Vector3(1.f));
  EXPECT_FALSE(show.IsActive());
  Time::SetTimeScale(1.f);
}

TEST_F(SequenceTest, AMemberWhoseObjectDiesStopsAndTheRestGoesOn) {
  auto* doomed = GameObject::Create("doomed");
  Transform& kept = NewTransform("kept");
  bool done = false;
  tween::Sequence().Append(Slide(doomed->transform(), 0.5f)).Join(Slide(kept, 1.f)).OnComplete([&] {
    done = true;
  });
  Run(0.25);
  DestroyImmediate(doomed);
  Run(1);
  EXPECT_EQ(kept.position().x, 1.f);
  EXPECT_TRUE(done);
}

// A sequence that ends before the next frame, with a member made after it, once freed that
// member twice: the two tweens started next then shared one record, and the first one's handle
// went dead with its setter never called again (the settings' resume stayed paused for ever).
TEST_F(SequenceTest, ASequenceEndedAtOnceFreesItsMembersOnceAndLaterTweensKeepTheirOwnRecords) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    Transform& t = NewTransform("member");
    tween::Sequence().Append(Slide(t, 1.f)).Kill(complete);
    Run(0.25);
    float values[4] = {};
    std::vector<Tween> later;
    for (float& v : values)
      later.push_back(
          tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 1.f).SetEase(Ease::Linear));
    Run(0.5);
    for (size_t i = 0; i < later.size(); ++i) {
      EXPECT_TRUE(later[i].IsActive()) << i;
      EXPECT_FLOAT_EQ(values[i], 0.5f) << i;
    }
    for (const Tween& tween : later) tween.Kill();  // their values go out of scope
  }
}

TEST_F(SequenceTest, OnlyFreshTweensCanBeAdded) {
  Transform& t = NewTransform("t");
  Tween running = Slide(t, 1.f);
  Run(0.25);
  EXPECT_THROW(tween::Sequence().Append(running), std::invalid_argument);
  Tween member = Slide(t, 1.f);
  Sequence first = tween::Sequence().Append(member);
  EXPECT_THROW(tween::Sequence().Append(member), std::invalid_argument);
  EXPECT_THROW(first.Append(first), std::invalid_argument);
  EXPECT_THROW(tween::Sequence().Append(Slide(t, 1.f).SetLoops(-1)), std::invalid_argument);
  EXPECT_THROW(first.Insert(-1.f, Slide(t, 1.f)), std::invalid_argument);
  Run(0.25);
  EXPECT_THROW(first.Append(Slide(t, 1.f)), std::invalid_argument);  // it has started
  member.Kill();  // a member follows its sequence: killing it alone does nothing
  EXPECT_TRUE(member.IsActive());
}

}  // namespace
