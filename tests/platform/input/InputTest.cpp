/*
 * Checks how queued pointer and touch events become the state that a frame sees. Each test queues
 * events, calls Step and then reads the input, because the queue takes effect with the frame.
 * Press and release flags last for one frame, while the held state and the position carry over.
 */
#include "support/EngineFixture.h"

#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

using InputTest = EngineTest;

TEST_F(InputTest, PointerPressHoldAndReleaseFrames) {
  Input& in = engine->input();
  in.QueuePointerDown({10, 20});
  Step();
  EXPECT_TRUE(in.GetPointerDown());
  EXPECT_TRUE(in.GetPointer());
  EXPECT_EQ(in.pointerPosition(), Vector2(10, 20));
  in.QueuePointerMove({15, 25});
  Step();
  EXPECT_FALSE(in.GetPointerDown());
  EXPECT_TRUE(in.GetPointer());
  EXPECT_EQ(in.pointerPosition(), Vector2(15, 25));
  in.QueuePointerUp({15, 25});
  Step();
  EXPECT_TRUE(in.GetPointerUp());
  EXPECT_FALSE(in.GetPointer());
  // A quick tap inside one frame still counts as a press and a release.
  in.QueuePointerDown({1, 1});
  // Both flags show in the same frame, yet the pointer does not count as held, because the frame
  // ends with it released.
  in.QueuePointerUp({1, 1});
  Step();
  EXPECT_TRUE(in.GetPointerDown());
  EXPECT_TRUE(in.GetPointerUp());
  EXPECT_FALSE(in.GetPointer());
  Step();
  EXPECT_FALSE(in.GetPointerDown() || in.GetPointerUp());
}

TEST_F(InputTest, TouchPhasesOverFrames) {
  Input& in = engine->input();
  struct Frame {
    std::vector<std::pair<Vector2, TouchPhase>> fed;  // events of finger 4 before the frame
    int count;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
  };
  // Events within one frame merge: from (100, 100), moves to (110, 100) and (130, 90) give one
  // Moved touch with delta (30, -10), measured from the previous frame and not from the last
  // event. A frame without events makes the touch Stationary. An ended touch is still counted in
  // its own frame and gone in the next; that last row's phase and positions are never compared.
  const Frame frames[] = {
      {{{{100, 100}, TouchPhase::Began}}, 1, TouchPhase::Began, {100, 100}, {0, 0}},
      {{}, 1, TouchPhase::Stationary, {100, 100}, {0, 0}},
      {{{{110, 100}, TouchPhase::Moved}, {{130, 90}, TouchPhase::Moved}},
       1,
       TouchPhase::Moved,
       {130, 90},
       {30, -10}},
      {{}, 1, TouchPhase::Stationary, {130, 90}, {0, 0}},
      {{{{130, 90}, TouchPhase::Ended}}, 1, TouchPhase::Ended, {130, 90}, {0, 0}},
      {{}, 0, TouchPhase::Ended, {}, {}},
  };
  int n = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(n++);
    for (const auto& [position, phase] : f.fed) in.QueueTouch(4, position, phase);
    Step();
    // A wrong count ends the test here, before GetTouch(0) could throw for lack of a touch.
    ASSERT_EQ(in.touchCount(), f.count);
    if (f.count == 0) continue;
    const Touch& t = in.GetTouch(0);
    EXPECT_EQ(t.fingerId, 4);
    EXPECT_EQ(t.phase, f.phase);
    EXPECT_EQ(t.position, f.position);
    EXPECT_EQ(t.deltaPosition, f.delta);
  }
  EXPECT_THROW(in.GetTouch(0), std::out_of_range);
}

}  // namespace
