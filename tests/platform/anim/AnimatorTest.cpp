/*
 * Plays animation clips on small object trees and compares the animated values with figures worked
 * out from the clip's keys and the time stepped. Clips and controllers are written as JSON into
 * temporary assets, loaded through the asset database and given to an Animator. Each test then
 * calls Play or sets parameters and advances the engine by frames of a fixed length, so that
 * elapsed time is known exactly enough to predict the pose. The panel tests share MakePanel and
 * its clips, while the others write their own. The last test loads faulty controllers and checks
 * the errors.
 */
#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/Animator.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/data/StaticRegistration.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/TempAssets.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace animtest {

// A component with one animated float, standing in for a UI group's alpha.
class Fader : public engine::Behaviour {
 public:
  // Starts at 1, so the opening clip's first value of 0 is visible as a change.
  float alpha = 1.f;
};
ENGINE_REGISTER(Fader);
// Clips reach the field through this getter and setter, found by the names "Fader" and "alpha",
// which must match the strings in the clip JSON. The casts are unchecked and rely on the pair
// being used with a Fader only.
ENGINE_AT_STARTUP(engine::RegisterAnimatedFloat(
    "Fader", "alpha",
    {[](const engine::Component& c) { return static_cast<const Fader&>(c).alpha; },
     [](engine::Component& c, float v) { static_cast<Fader&>(c).alpha = v; }}));

}  // namespace animtest

namespace engine {
namespace {

using animtest::Fader;

// Tangents equal to the slope between the keys make straight lines.
constexpr const char* kOpen = R"({ "type": "AnimationClip", "curves": [
  { "property": "localScale.x", "curve": { "keys": [ { "time": 0, "value": 0.5, "outTangent": 1.6667 },
                                                    { "time": 0.3, "value": 1, "inTangent": 1.6667 } ] } },
  { "property": "localScale.y", "curve": { "keys": [ { "time": 0, "value": 0.5 }, { "time": 0.3, "value": 1 } ] } },
  { "path": "Body", "component": "Fader", "property": "alpha",
    "curve": { "keys": [ { "time": 0, "value": 0, "outTangent": 3.3333 },
                         { "time": 0.3, "value": 1, "inTangent": 3.3333 } ] } } ] })";
// No tangents are given, so both curves ease between their keys over 0.2 s. There is no curve for
// localScale.y here, unlike in the opening clip.
constexpr const char* kClose = R"({ "type": "AnimationClip", "curves": [
  { "property": "localScale.x", "curve": { "keys": [ { "time": 0, "value": 1 }, { "time": 0.2, "value": 0.5 } ] } },
  { "path": "Body", "component": "Fader", "property": "alpha",
    "curve": { "keys": [ { "time": 0, "value": 1 }, { "time": 0.2, "value": 0 } ] } } ] })";
// No defaultState is named, so the animator begins in the first state listed, Idle. Idle has no
// motion and leaves the pose alone.
constexpr const char* kPanel = R"({ "type": "AnimatorController", "layers": [ { "name": "Base",
  "states": [ { "name": "Idle" },
              { "name": "Open", "motion": { "asset": "anim/Open.asset" } },
              { "name": "Close", "motion": { "asset": "anim/Close.asset" } } ] } ] })";

// Plain pointers to the objects a test needs; the struct frees nothing.
struct Panel {
  GameObject* root;
  Fader* fader;
  Animator* animator;
};

// Builds a root with an animator and a child with the fader. The clips are written before the
// controller is loaded, because the controller refers to them by path.
Panel MakePanel(testing::TempAssets& assets, AnimatorUpdateMode mode) {
  assets.Write("anim/Open.asset", kOpen);
  assets.Write("anim/Close.asset", kClose);
  assets.Write("anim/Panel.asset", kPanel);
  Panel p;
  p.root = GameObject::Create("SettingsPanel");
  // The name must stay "Body": the clips find the child by that path.
  GameObject* body = GameObject::Create("Body");
  body->transform().SetParent(&p.root->transform());
  p.fader = body->AddComponent<Fader>();
  p.animator = p.root->AddComponent<Animator>();
  p.animator->controller = assets.engine().assets().Load<AnimatorController>("anim/Panel.asset");
  p.animator->updateMode = mode;
  return p;
}

TEST(Animator, PlayDrivesScaleAndAlphaFromTheStateStart) {
  testing::TempAssets assets;
  Engine& e = assets.engine();
  Panel p = MakePanel(assets, AnimatorUpdateMode::UnscaledTime);
  // One frame lets the animator settle into its starting state before Play is tested.
  e.StepFrames(1);
  EXPECT_TRUE(p.animator->IsInState("Idle"));

  p.animator->Play("Open");  // the start pose applies at once
  EXPECT_TRUE(p.animator->IsInState("Open"));
  EXPECT_FLOAT_EQ(p.root->transform().localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(p.fader->alpha, 0.f);
  Time::SetTimeScale(0.f);  // the panel opens while the game is paused
  // 3 * 0.05 = 0.15 s is half of the 0.3 s clip. Alpha runs straight to 0.5, and the scale's y is
  // halfway from 0.5 to 1. Unscaled time keeps the clip moving although the time scale is 0.
  e.StepFrames(3, 0.05);
  EXPECT_NEAR(p.root->transform().localScale().y, 0.75f, 1e-4f);  // flat tangents: eases
  EXPECT_NEAR(p.fader->alpha, 0.5f, 1e-4f);
  // 0.15 + 0.075 = 0.225 s, and 0.225 / 0.3 = 0.75. The straight x curve gives 0.5 + 0.5 * 0.75 =
  // 0.875, while the flat-tangent y curve uses 3s^2 - 2s^3 = 0.84375 as its share of the way.
  e.StepFrames(1, 0.075);  // three quarters of the way
  EXPECT_NEAR(p.root->transform().localScale().x, 0.875f, 1e-3f);
  EXPECT_NEAR(p.root->transform().localScale().y, 0.5f + 0.5f * 0.84375f, 1e-3f);
  EXPECT_NEAR(p.animator->GetCurrentNormalizedTime(), 0.75f, 1e-4f);
  // Another 0.5 s runs well past the end of the clip, which does not loop.
  e.StepFrames(10, 0.05);
  EXPECT_FLOAT_EQ(p.root->transform().localScale().x, 1.f);  // held at the end
  EXPECT_FLOAT_EQ(p.fader->alpha, 1.f);
  EXPECT_FLOAT_EQ(p.root->transform().localScale().z, 1.f);  // not animated

  p.animator->Play("Close");
  // 0.1 s is half of the closing clip, so the scale is halfway from 1 to 0.5 and alpha halfway
  // from 1 to 0.
  e.StepFrames(2, 0.05);
  EXPECT_NEAR(p.root->transform().localScale().x, 0.75f, 1e-4f);
  EXPECT_NEAR(p.fader->alpha, 0.5f, 1e-4f);
  // The last argument is a normalized start time: 0.5 enters the clip 0.15 s in. As with a plain
  // Play, the pose applies without a frame being stepped.
  p.animator->Play("Open", 0, 0.5f);
  EXPECT_NEAR(p.fader->alpha, 0.5f, 1e-4f);

  log::Capture capture;
  // A name that matches no state gives a warning and leaves the current state playing, even when
  // it begins like a real one.
  p.animator->Play("Opened");
  EXPECT_TRUE(capture.Contains("no state 'Opened'", log::Level::Warn));
  EXPECT_TRUE(p.animator->IsInState("Open"));
}

TEST(Animator, GameTimeAnimatorsStandStillAtTimeScaleZero) {
  testing::TempAssets assets;
  Engine& e = assets.engine();
  Panel p = MakePanel(assets, AnimatorUpdateMode::Normal);
  p.animator->Play("Open");
  Time::SetTimeScale(0.f);
  // These frames would cover 0.5 s, more than the whole clip, if the animator ignored the time
  // scale.
  e.StepFrames(10, 0.05);
  EXPECT_FLOAT_EQ(p.fader->alpha, 0.f);
  Time::SetTimeScale(1.f);
  // 0.15 s of game time brings alpha to 0.5. Had the paused time been saved up, the clip would
  // already be at its end, with alpha 1.
  e.StepFrames(3, 0.05);
  EXPECT_NEAR(p.fader->alpha, 0.5f, 1e-4f);
}

TEST(Animator, ClipsFadeACanvasGroupAndSlideARectangle) {
  testing::TempAssets assets;
  Engine& e = assets.engine();
  // Neither curve has a "path", so both act on the object that carries the animator. Tangents
  // equal to the slope keep them straight.
  assets.Write("anim/Slide.asset", R"({ "type": "AnimationClip", "curves": [
    { "component": "CanvasGroup", "property": "alpha", "curve": { "keys": [
        { "time": 0, "value": 0, "outTangent": 1 }, { "time": 1, "value": 1, "inTangent": 1 } ] } },
    { "component": "RectTransform", "property": "anchoredPosition.y", "curve": { "keys": [
        { "time": 0, "value": -200, "outTangent": 200 }, { "time": 1, "value": 0, "inTangent": 200 } ] } } ] })");
  assets.Write("anim/Sliding.asset", R"({ "type": "AnimatorController",
    "layers": [ { "name": "Base", "states": [ { "name": "Open", "motion": { "asset": "anim/Slide.asset" } } ] } ] })");
  GameObject* panel = GameObject::Create("Panel");
  RectTransform& rect = RequireRect(*panel);
  // The clip must replace the y of 50 at once and keep the x of 30, for which it has no curve.
  rect.SetAnchoredPosition({30.f, 50.f});
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* anim = panel->AddComponent<Animator>();
  anim->controller = e.assets().Load<AnimatorController>("anim/Sliding.asset");
  anim->Play("Open");
  EXPECT_FLOAT_EQ(group->alpha(), 0.f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -200.f);
  // 0.25 s of a one-second clip: alpha is 0.25 and y is -200 + 200 * 0.25 = -150.
  e.StepFrames(5, 0.05);
  EXPECT_NEAR(group->alpha(), 0.25f, 1e-4f);
  EXPECT_NEAR(rect.anchoredPosition().y, -150.f, 1e-3f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 30.f);  // the other axis is left alone
}

// Dead is listed first but defaultState names Idle, so a start in Idle shows that the named
// default wins over list order. Jump has no condition on its way out and leaves by exit time
// alone; Dead has no way out.
constexpr const char* kCharacter = R"({ "type": "AnimatorController",
  "parameters": [ { "name": "Run", "type": "Bool" }, { "name": "Speed", "type": "Float", "defaultFloat": 1 },
                  { "name": "Jump", "type": "Trigger" }, { "name": "Lives", "type": "Int", "defaultInt": 3 } ],
  "layers": [ { "name": "Base", "defaultState": "Idle", "states": [
    { "name": "Dead" },
    { "name": "Idle", "transitions": [
        { "to": "Run", "conditions": [ { "parameter": "Run", "mode": "If" } ] },
        { "to": "Jump", "conditions": [ { "parameter": "Jump", "mode": "If" } ] },
        { "to": "Dead", "conditions": [ { "parameter": "Lives", "mode": "Less", "threshold": 1 } ] } ] },
    { "name": "Run", "motion": { "asset": "anim/Run.asset" }, "speedParameter": "Speed", "transitions": [
        { "to": "Idle", "conditions": [ { "parameter": "Run", "mode": "IfNot" } ] } ] },
    { "name": "Jump", "motion": { "asset": "anim/Run.asset" }, "transitions": [
        { "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ] } ] })";

TEST(Animator, ParametersDriveTransitions) {
  testing::TempAssets assets;
  Engine& e = assets.engine();
  assets.Write("anim/Run.asset", R"({ "type": "AnimationClip", "loop": true, "curves": [
    { "property": "localPosition.y", "curve": { "keys": [
        { "time": 0, "value": 0, "outTangent": 1 }, { "time": 1, "value": 1, "inTangent": 1 } ] } } ] })");
  assets.Write("anim/Character.asset", kCharacter);
  auto* anim = GameObject::Create("Hero")->AddComponent<Animator>();
  anim->controller = e.assets().Load<AnimatorController>("anim/Character.asset");
  // No parameter has been set yet, so the values read below are the defaults from the asset, and
  // Run, which gives none, reads false.
  e.StepFrames(1, 0.1);
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_FALSE(anim->GetBool("Run"));
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 1.f);
  EXPECT_EQ(anim->GetInteger("Lives"), 3);

  anim->SetBool("Run", true);
  anim->SetFloat("Speed", 2.f);
  // This frame only takes the transition. The clip starts from 0 in the next one, which the
  // figures below depend on.
  e.StepFrames(1, 0.1);
  EXPECT_TRUE(anim->IsInState("Run"));
  // Three frames of 0.1 s at speed 2 make 0.6 of the one-second clip.
  e.StepFrames(3, 0.1);  // twice the clip's pace, and the clip loops
  EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.6f, 1e-4f);
  EXPECT_NEAR(anim->transform().localPosition().y, 0.6f, 1e-4f);
  // The time reaches 1.2 clip lengths, and looping wraps it to 0.2.
  e.StepFrames(3, 0.1);
  EXPECT_NEAR(anim->transform().localPosition().y, 0.2f, 1e-3f);
  anim->SetBool("Run", false);
  e.StepFrames(1, 0.1);
  EXPECT_TRUE(anim->IsInState("Idle"));

  // A trigger fires one transition and is spent; the exit time brings the state back.
  anim->SetTrigger("Jump");
  e.StepFrames(1, 0.1);
  EXPECT_TRUE(anim->IsInState("Jump"));
  // Ten frames of 0.1 s cover the one-second clip once, which meets the exit time of 1.
  e.StepFrames(10, 0.1);
  EXPECT_TRUE(anim->IsInState("Idle"));
  // If the trigger were still set, Idle would go to Jump again in the first of these frames.
  e.StepFrames(2, 0.1);
  EXPECT_TRUE(anim->IsInState("Idle"));

  // The transition asks for Lives below 1, so 0 meets it while the default of 3 did not.
  anim->SetInteger("Lives", 0);
  e.StepFrames(1, 0.1);
  EXPECT_EQ(anim->GetCurrentStateName(), "Dead");

  // Unknown names and wrong types are ignored with one warning per animator.
  log::Capture capture;
  // Run exists but is a Bool, so setting it as a float is refused in the same way as an unknown
  // name. Reading an unknown Bool gives false.
  anim->SetFloat("Run", 1.f);
  anim->SetBool("Missing", true);
  EXPECT_FALSE(anim->GetBool("Missing"));
  EXPECT_EQ(capture.Count("has no parameter"), 1u);
  // The controller has a single layer, and asking for one it lacks yields an empty name.
  EXPECT_EQ(anim->GetCurrentStateName(3), "");
}

TEST(Animator, ClipsSwingALimbBothWaysAboutOneAxis) {
  testing::TempAssets assets;
  Engine& e = assets.engine();
  // The curve passes through negative angles, so it must be applied as a signed turn. The test
  // stops at 0.75 s, before the loop wraps.
  assets.Write("anim/Swing.asset", R"({ "type": "AnimationClip", "loop": true, "curves": [
    { "path": "Leg", "property": "localEulerAngles.x", "curve": { "keys": [
        { "time": 0, "value": -30, "outTangent": 60 }, { "time": 1, "value": 30, "inTangent": 60 } ] } } ] })");
  assets.Write("anim/Walker.asset", R"({ "type": "AnimatorController",
    "layers": [ { "name": "Base", "defaultState": "Walk", "states": [
      { "name": "Walk", "motion": { "asset": "anim/Swing.asset" } } ] } ] })");
  auto* anim = GameObject::Create("Walker")->AddComponent<Animator>();
  GameObject* leg = GameObject::Create("Leg");
  leg->transform().SetParent(&anim->transform(), false);
  // An offset from the parent shows whether a clip that has only a rotation curve disturbs the
  // position.
  leg->transform().SetLocalPosition({0.2f, 0.5f, 0});
  anim->controller = e.assets().Load<AnimatorController>("anim/Walker.asset");
  e.StepFrames(1, 0.25);
  // A quarter of the way from -30 to 30 on a straight curve: the leg swings back 15 degrees.
  EXPECT_NEAR(math::DeltaAngle(0.f, leg->transform().localEulerAngles().x), -15.f, 1e-2f);
  // At 0.75 s the angle is -30 + 60 * 0.75 = 15.
  e.StepFrames(2, 0.25);
  EXPECT_NEAR(leg->transform().localEulerAngles().x, 15.f, 1e-2f);
  EXPECT_NEAR(leg->transform().localEulerAngles().y, 0.f, 1e-3f);
  EXPECT_FLOAT_EQ(leg->transform().localPosition().y, 0.5f);  // turned in place
}

TEST(Animator, BadControllersNameTheirFault) {
  testing::TempAssets assets;
  struct Case {
    const char* layers;
    const char* reason;
  };
  // Each case has one fault. The parameter Go is declared for all of them as a Bool, so "Greater"
  // fails on its type, and the first case fails on its target state, not on its condition.
  const Case cases[] = {
      {R"([ { "name": "Base", "states": [ { "name": "A", "transitions": [
           { "to": "B", "conditions": [ { "parameter": "Go" } ] } ] } ] } ])",
       "unknown state 'B'"},
      {R"([ { "name": "Base", "states": [ { "name": "A", "transitions": [
           { "to": "A", "conditions": [ { "parameter": "Nope" } ] } ] } ] } ])",
       "unknown parameter 'Nope'"},
      {R"([ { "name": "Base", "states": [ { "name": "A", "transitions": [
           { "to": "A", "conditions": [ { "parameter": "Go", "mode": "Greater" } ] } ] } ] } ])",
       "type"},
      {R"([ { "name": "Base", "states": [ { "name": "A", "transitions": [ { "to": "A" } ] } ] } ])",
       "condition or an exit time"},
      {R"([ { "name": "Base", "defaultState": "Z", "states": [ { "name": "A" } ] } ])", "'Z'"},
      {R"([ { "name": "Base", "states": [ ] } ])", "no states"},
  };
  int i = 0;
  for (const Case& c : cases) {
    // The error must name the asset as well as the reason, so every case is written under its own
    // path.
    const std::string path = "anim/Bad" + std::to_string(i++) + ".asset";
    assets.Write(path, std::string(R"({ "type": "AnimatorController",
      "parameters": [ { "name": "Go", "type": "Bool" } ], "layers": )") +
                           c.layers + "}");
    try {
      assets.engine().assets().Load<AnimatorController>(path);
      ADD_FAILURE() << "expected an error: " << c.reason;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
