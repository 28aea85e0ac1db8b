// A character of the shipped character kit walks on the joystick's vectors from the level's start:
// the direction sets the heading it turns to, the push its speed and the run animation's pace.
#include "core/events/EventRunner.h"
#include "input/CharacterMovement.h"
#include "input/InputFixture.h"
#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DynamicJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector2;
using engine::Vector3;
using testing_support::GameInputTest;
using Veltrane::Managers::Events::EventRunner;
using Veltrane::Managers::Events::Vector3Args;

namespace {

class CharacterMovementTest : public GameInputTest {
 protected:
  // The catalogue's one level holds the kit's character at (0, 0.85, 0), walking Speed / 5 units
  // per second at full stick.
  void SetUp() override {
    GameInputTest::SetUp();
    Asset("data/TestWalker.asset",
          R"({ "type": "PlayerScriptable", "Speed": 5, "turnSmoothTime": 0.2 })");
  }
  CharacterMovement& BootCharacter() {
    BootGame("Joystick");
    return *engine::FindObjectOfType<CharacterMovement>();
  }
  void PlaceCharacter() {
    TemplateCatalogue(1);
    Asset("levels/test/0.prefab", R"({ "objects": [
      { "id": "level", "name": "Walk", "components": [ { "type": "LevelPrefab" } ] },
      { "id": "hero", "template": { "asset": "kits/character/Character.prefab" }, "parent": "level",
        "transform": { "position": [0, 0.85, 0] },
        "overrides": { "player": { "components": { "CharacterMovement": {
          "_playerScriptable": { "asset": "data/TestWalker.asset" } } } } } } ] })");
  }
  // Holds the stick at `stick` for `seconds` of game time through the bus, as the joystick does.
  void Hold(Vector2 stick, float seconds) {
    Vector3Args args(stick.x, stick.y, 0);
    EventRunner::Stationary(&args);
    Step(static_cast<int>(std::lround(seconds * 60.f)));
  }
  static float Heading(const CharacterMovement& c) {
    return engine::math::DeltaAngle(0.f, c.transform().eulerAngles().y);
  }
};

TEST_F(CharacterMovementTest, HeadingAndSpeedFollowTheStick) {
  struct Case {
    Vector2 stick;
    float heading;  // degrees from +z toward +x
  };
  const std::vector<Case> cases{
      {{1, 1}, 45.f}, {{0, 1}, 0.f}, {{-1, 0}, -90.f}, {{0, -1}, 180.f}, {{0.6f, -0.8f}, 143.13f}};
  PlaceCharacter();
  CharacterMovement& hero = BootCharacter();
  engine::Animator& anim = *hero.anim;
  Hold({1, 0}, 0.5f);  // before the level starts the stick moves nothing
  EXPECT_EQ(hero.transform().position(), Vector3(0, 0.85f, 0));
  EXPECT_FALSE(hero.canPlay);
  Press({270, 400});  // the first hold starts the level
  ASSERT_TRUE(hero.canPlay);

  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << ", " << c.stick.y);
    const Vector3 from = hero.transform().position();
    Hold(c.stick, 1.5f);
    const Vector3 moved = hero.transform().position() - from;
    // Speed 5 walks one unit per second per unit of stick, along each axis.
    EXPECT_NEAR(moved.x, c.stick.x * 1.5f, 0.03f);
    EXPECT_NEAR(moved.z, c.stick.y * 1.5f, 0.03f);
    EXPECT_FLOAT_EQ(hero.transform().position().y, CharacterMovement::kGroundHeight);
    EXPECT_NEAR(engine::math::DeltaAngle(c.heading, Heading(hero)), 0.f, 0.5f);
    EXPECT_TRUE(anim.GetBool("Run"));
    EXPECT_NEAR(anim.GetFloat("Speed"), glm::length(c.stick) * 0.25f, 0.01f);
  }

  // Lifting the finger stops the character where it stands and its run.
  Lift({270, 400});
  const Vector3 at = hero.transform().position();
  Step(30);
  EXPECT_EQ(hero.transform().position(), at);
  EXPECT_FALSE(anim.GetBool("Run"));
  EXPECT_TRUE(anim.IsInState("Idle"));
}

// A level may carry the engine's own stick widget instead: the character then reads it.
engine::DynamicJoystick& MakeStickWidget() {
  engine::GameObject* canvas = engine::GameObject::Create("StickCanvas");
  canvas->AddComponent<engine::Canvas>()->SetSortOrder(20);  // over the game's own surface
  const auto element = [](engine::GameObject* parent, const char* name, Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    engine::RequireRect(*go).SetSizeDelta(size);
    return go;
  };
  engine::GameObject* area = element(canvas, "StickArea", {0, 0});
  engine::RequireRect(*area).SetAnchors({0, 0}, {1, 1});
  area->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
  engine::GameObject* base = element(area, "StickBase", {200, 200});  // a radius of 100
  engine::GameObject* knob = element(base, "StickKnob", {60, 60});
  auto* stick = area->AddComponent<engine::DynamicJoystick>();
  stick->background = engine::RectOf(*base);
  stick->handle = engine::RectOf(*knob);
  return *stick;
}

TEST_F(CharacterMovementTest, AnEngineStickWidgetSetOnTheCharacterSteersIt) {
  PlaceCharacter();
  CharacterMovement& hero = BootCharacter();
  hero.dynamicJoystick = &MakeStickWidget();
  Vector3Args press;
  EventRunner::HoldStart(&press);  // the level's first press
  ASSERT_TRUE(hero.canPlay);
  const Vector3 from = hero.transform().position();
  Press({270, 400});
  DragTo({370, 400});  // the widget's full push to the right
  Step(59);
  EXPECT_NEAR(hero.transform().position().x - from.x, 1.f, 0.03f);
  EXPECT_NEAR(hero.transform().position().z, from.z, 1e-4f);
  EXPECT_NEAR(Heading(hero), 90.f, 0.5f);
  Lift({370, 400});
  const Vector3 at = hero.transform().position();
  Step(10);
  EXPECT_EQ(hero.transform().position(), at);
}

TEST_F(CharacterMovementTest, TheHeadingOfAStickIsSignedByItsSideways) {
  EXPECT_FLOAT_EQ(CharacterMovement::HeadingOf({0, 1}), 0.f);
  EXPECT_FLOAT_EQ(CharacterMovement::HeadingOf({1, 0}), 90.f);
  EXPECT_FLOAT_EQ(CharacterMovement::HeadingOf({-1, 0}), -90.f);
  EXPECT_FLOAT_EQ(CharacterMovement::HeadingOf({0, -1}), 180.f);
  EXPECT_FLOAT_EQ(CharacterMovement::HeadingOf({-1e-9f, -1}), -180.f);
  EXPECT_FLOAT_EQ(CharacterMovement::HeadingOf({0, 0}), 0.f);
}

}  // namespace
