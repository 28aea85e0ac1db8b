// The joystick surface of the shipped manager scene: it shows under the finger, clamps the knob
// to its range and drags its centre along, and raises the hold, drag and release events in order
// with their vectors, one reused record for all of them.
#include "input/InputFixture.h"
#include "input/InputManager.h"
#include "input/Joystick.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

using engine::Vector2;
using testing_support::GameInputTest;
using Veltrane::InputSystem::Joystick;

namespace {

constexpr int kShowFrames = 15;  // the shipped show and hide take 0.18 s

#define EXPECT_VEC_NEAR(a, b)                \
  do {                                       \
    const Vector2 got = (a), want = (b);     \
    EXPECT_NEAR(got.x, want.x, 1e-3f) << #a; \
    EXPECT_NEAR(got.y, want.y, 1e-3f) << #a; \
  } while (false)

class OnScreenJoystickTest : public GameInputTest {
 protected:
  void TearDown() override {
    GameInputTest::TearDown();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }
  Joystick& Stick() { return *MainManager()->inputManager->joystick; }
  Veltrane::Managers::MainManager* MainManager() {
    return Veltrane::Managers::MainManager::Instance();
  }
  engine::CanvasGroup& Base() { return *Stick().background; }
  Vector2 BaseLocal() { return Vector2(Base().transform().localPosition()); }
  Vector2 KnobLocal() { return Vector2(Stick().handler->localPosition()); }
  Vector2 Centre() { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f}; }
};

TEST_F(OnScreenJoystickTest, ShowsUnderTheFingerClampsToItsRangeAndReportsHoldDragAndRelease) {
  BootWith("Joystick");
  ASSERT_EQ(Stick().handlerRange, 75.f);
  ASSERT_TRUE(Stick().moveable);
  EXPECT_EQ(Base().alpha(), 0.f);  // hidden until a finger comes down

  const Vector2 finger{200, 300};
  Press(finger);
  EXPECT_EQ(BaseLocal(), finger - Centre());  // the centre is under the finger
  EXPECT_EQ(KnobLocal(), Vector2(0, 0));
  Step(kShowFrames);
  EXPECT_FLOAT_EQ(Base().alpha(), 1.f);
  EXPECT_FLOAT_EQ(Base().transform().localScale().x, 1.f);

  // 150 units right with a range of 75: the knob stops at the rim, the input is (1, 0), and the
  // centre is pulled 75 units toward the finger.
  DragTo(finger + Vector2(150, 0));
  EXPECT_EQ(KnobLocal(), Vector2(75, 0));
  EXPECT_EQ(Stick().inputData, Vector2(1, 0));
  EXPECT_VEC_NEAR(BaseLocal(), finger + Vector2(75, 0) - Centre());
  // Back to 37.5 units right of the moved centre: inside the range, half way.
  DragTo(finger + Vector2(112.5f, 0));
  EXPECT_VEC_NEAR(KnobLocal(), Vector2(37.5f, 0));
  EXPECT_VEC_NEAR(Stick().inputData, Vector2(0.5f, 0));
  // Straight down by 60: (0, -0.8) from the same centre.
  DragTo(finger + Vector2(75, -60));
  EXPECT_NEAR(Stick().inputData.y, -0.8f, 1e-5f);

  Lift(finger + Vector2(75, -60));
  EXPECT_EQ(Stick().inputData, Vector2(0, 0));
  Step(kShowFrames);
  EXPECT_FLOAT_EQ(Base().alpha(), 0.f);
  EXPECT_FLOAT_EQ(Base().transform().localScale().x, 0.f);

  const auto& e = recorder.events;
  ASSERT_EQ(e.size(), 5u);
  const std::vector<EventTypes> order{EventTypes::OnHoldStart, EventTypes::OnStationary,
                                      EventTypes::OnStationary, EventTypes::OnStationary,
                                      EventTypes::OnHoldFinish};
  const std::vector<Vector2> vectors{{0, 0}, {1, 0}, {0.5f, 0}, {0, -0.8f}, {0, 0}};
  for (size_t i = 0; i < e.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(e[i].type, order[i]);
    EXPECT_NEAR(e[i].x, vectors[i].x, 1e-5f);
    EXPECT_NEAR(e[i].y, vectors[i].y, 1e-5f);
    EXPECT_EQ(e[i].z, 0.f);
    EXPECT_EQ(e[i].record, e[0].record);  // one record, reused: a drag allocates nothing
  }
}

// The input canvas is laid out for 540 x 960 and scaled to the screen: the range is in canvas
// units, so on a phone of twice the pixels a full push is twice as many pixels; after the screen
// changes (a rotation, a resized window) fingers still map onto the canvas as it now is.
TEST_F(OnScreenJoystickTest, ItsRangeIsInCanvasUnitsOnAScaledScreenAndAfterAScreenChange) {
  engine::Screen::SetSize(1080, 1920);  // two pixels per unit
  BootWith("Joystick");
  const Vector2 finger{400, 600};
  Press(finger);
  EXPECT_VEC_NEAR(BaseLocal(), finger / 2.f - Vector2(270, 480));
  Step(kShowFrames);                // grown to its full size
  DragTo(finger + Vector2(75, 0));  // 37.5 units
  EXPECT_VEC_NEAR(Stick().inputData, Vector2(0.5f, 0));
  EXPECT_VEC_NEAR(KnobLocal(), Vector2(37.5f, 0));
  EXPECT_NEAR(Stick().handler->position().x, finger.x + 75, 1e-2f) << "under the finger";
  Lift(finger + Vector2(75, 0));

  engine::Screen::SetSize(1170, 2532);  // 1170 / 540 pixels per unit, a taller canvas
  Step();
  const float k = 1170.f / 540.f;
  Press(finger);
  Step(kShowFrames);
  DragTo(finger - Vector2(0, 75 * k));  // straight down by the whole range
  EXPECT_VEC_NEAR(Stick().inputData, Vector2(0, -1));
  EXPECT_NEAR(Stick().handler->position().y, finger.y - 75 * k, 1e-2f);
  Lift(finger - Vector2(0, 75 * k));
}

TEST_F(OnScreenJoystickTest, ASecondFingerNeitherMovesNorReleasesTheStick) {
  BootWith("Joystick");
  engine::Input& input = engine->input();
  input.QueueTouch(0, {200, 300}, engine::TouchPhase::Began);
  Step();
  input.QueueTouch(1, {600, 900}, engine::TouchPhase::Began);
  Step();
  EXPECT_EQ(BaseLocal(), Vector2(200, 300) - Centre());
  input.QueueTouch(0, {230, 300}, engine::TouchPhase::Moved);
  input.QueueTouch(1, {640, 900}, engine::TouchPhase::Moved);
  Step();
  input.QueueTouch(1, {640, 900}, engine::TouchPhase::Ended);
  Step();
  EXPECT_TRUE(Stick().held());
  EXPECT_NEAR(Stick().inputData.x, 0.4f, 1e-5f);
  ASSERT_EQ(recorder.events.size(), 2u);  // the first finger's hold and its one drag
  EXPECT_EQ(recorder.events[0].type, EventTypes::OnHoldStart);
  EXPECT_EQ(recorder.events[1].type, EventTypes::OnStationary);
  input.QueueTouch(0, {230, 300}, engine::TouchPhase::Ended);
  Step();
  EXPECT_FALSE(Stick().held());
  EXPECT_EQ(recorder.events.back().type, EventTypes::OnHoldFinish);
}

TEST_F(OnScreenJoystickTest, WithoutGraphicsItStillReportsButIsNeverDrawn) {
  EditManagerScene([](nlohmann::json& doc) {
    ObjectById(doc, "joystick")["components"][2]["showGraphics"] = false;
  });
  BootWith("Joystick");
  Press({200, 300});
  DragTo({260, 300});
  Step(kShowFrames);
  EXPECT_EQ(Base().alpha(), 0.f);
  Lift({260, 300});
  ASSERT_EQ(recorder.events.size(), 3u);
  EXPECT_FLOAT_EQ(recorder.events[1].x, 0.8f);
}

TEST_F(OnScreenJoystickTest, ARangeBeyondTheEditorsIsClampedAndSaidSo) {
  EditManagerScene([](nlohmann::json& doc) {
    ObjectById(doc, "joystick")["components"][2]["handlerRange"] = 500;
  });
  engine::log::Capture log;
  BootWith("Joystick");
  EXPECT_EQ(Stick().handlerRange, Joystick::kMaxHandlerRange);
  EXPECT_TRUE(log.Contains("Joystick on 'Joystick': handlerRange 500", engine::log::Level::Warn));
}

}  // namespace
