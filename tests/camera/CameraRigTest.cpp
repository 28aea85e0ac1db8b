// The small camera rigs: follow with an offset, chase with shake and smoothing, pose pinning and
// the turn-in-place camera, each driven by real frames of a headless engine.
#include "camera/CameraController.h"
#include "camera/ChaseCam.h"
#include "camera/StackFollow.h"
#include "camera/TrainCamera.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/random/Random.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using engine::Vector3;
using Veltrane::Utility::ChaseCam;

constexpr double kFixedStep = 0.02;  // the engine's default physics step

class CameraRigTest : public testing_support::EngineTest {
 protected:
  engine::Transform& Object(const char* name, const Vector3& at = {0, 0, 0}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    return go->transform();
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }
  // How far, in degrees, `t` looks away from `point`.
  static float AngleOff(const engine::Transform& t, const Vector3& point) {
    const float c = glm::dot(t.forward(), glm::normalize(point - t.position()));
    return std::acos(std::min(1.f, c)) * engine::math::kRad2Deg;
  }
};

TEST_F(CameraRigTest, CameraControllerClosesItsShareOfTheGapEachStepAndLooksAtTheTarget) {
  struct Case {
    float smoothSpeed;
    bool snaps;  // at the wanted point after every step
  };
  for (const Case& c : {Case{1.f, true}, Case{3.f, true}, Case{0.125f, false}, Case{0.f, false}}) {
    SCOPED_TRACE(c.smoothSpeed);
    engine::Transform& target = Object("Target", {2, 0, 0});
    engine::Transform& cam = Object("Camera", {0, 0, -10});
    auto* follow = cam.gameObject().AddComponent<CameraController>();
    follow->target = &target;
    follow->smoothSpeed = c.smoothSpeed;
    follow->offset = {0, 3, -5};
    const Vector3 wanted = target.position() + follow->offset;
    float lastGap = glm::distance(cam.position(), wanted);
    for (int i = 0; i < 60; ++i) {
      Step(1, kFixedStep);  // one physics step per frame
      const float gap = glm::distance(cam.position(), wanted);
      if (c.snaps) {
        ASSERT_LT(gap, 1e-4f);
      }
      if (c.smoothSpeed == 0.f) {
        ASSERT_FLOAT_EQ(gap, lastGap);
      }
      ASSERT_LE(gap, lastGap + 1e-5f) << "never overshoots";
      lastGap = gap;
    }
    if (c.smoothSpeed > 0.f) {
      EXPECT_LT(lastGap, 0.05f);
      EXPECT_LT(AngleOff(cam, target.position()), 0.1f);
    }
    // A target moved each step is followed with the same offset.
    target.SetPosition({-4, 1, 2});
    Step(30, kFixedStep);
    if (c.snaps) {
      EXPECT_LT(glm::distance(cam.position(), Vector3(-4, 4, -3)), 1e-4f);
    }
    engine::DestroyImmediate(&cam.gameObject());
    engine::DestroyImmediate(&target.gameObject());
  }
}

TEST_F(CameraRigTest, CameraControllerWithoutATargetStaysPut) {
  engine::Transform& cam = Object("Camera", {1, 2, 3});
  cam.gameObject().AddComponent<CameraController>();
  Step(10);
  EXPECT_EQ(cam.position(), Vector3(1, 2, 3));
}

TEST_F(CameraRigTest, ChaseCamShakesForHalfASecondAfterCreationAndOnlyThenChases) {
  engine::Random::InitState(7);
  engine::Transform& anchor = Object("Anchor", {0, 0, 0});
  engine::Transform& target = Object("Target", {0, 0, 10});
  engine::Transform& cam = Object("Chase", {0, 0, 0});
  auto* chase = cam.gameObject().AddComponent<ChaseCam>();
  chase->moveTo = {&anchor};
  chase->lookAt = &target;
  EXPECT_FLOAT_EQ(chase->chaseTimeReserve, 0.5f);

  // Shaking: the camera jumps about every frame and does not chase yet.
  Vector3 last = cam.position();
  for (int i = 0; i < 29; ++i) {
    Step();
    ASSERT_GT(chase->shakeDuration, 0.f);
    ASSERT_NE(cam.position(), last);
    ASSERT_EQ(chase->mVelocity, Vector3(0, 0, 0));
    last = cam.position();
  }
  StepSeconds(0.05f);
  EXPECT_LE(chase->shakeDuration, 0.f);

  // Chasing: smooth-damped toward a moved anchor, facing the target.
  anchor.SetPosition({4, 0, 0});
  Step();
  EXPECT_NE(chase->mVelocity, Vector3(0, 0, 0));
  StepSeconds(3.f);
  EXPECT_LT(glm::distance(cam.position(), anchor.position()), 0.01f);
  EXPECT_LT(AngleOff(cam, target.position()), 0.1f);

  // Shake() starts it over, from where the camera stands now: the first shaken frame lands
  // within the shake radius of it.
  const Vector3 before = cam.localPosition();
  chase->Shake();
  EXPECT_FLOAT_EQ(chase->shakeDuration, ChaseCam::kShakeSeconds);
  Step();
  EXPECT_LE(glm::distance(cam.localPosition(), before), chase->shakeAmount + 1e-3f);
}

TEST_F(CameraRigTest, ChaseCamModesAndTimings) {
  engine::Transform& a = Object("A");
  engine::Transform& b = Object("B", {5, 0, 0});
  auto* chase = Object("Chase").gameObject().AddComponent<ChaseCam>();
  chase->moveTo = {&a, &b};

  struct Case {
    int32_t mode;
    int32_t expected;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 1}, Case{-1, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.mode);
    chase->SetCameraMode(c.mode);
    EXPECT_EQ(chase->cameraMode, c.expected) << "modes past the anchors (or negative) are ignored";
  }

  chase->DisableRotation();
  EXPECT_FLOAT_EQ(chase->chaseTime, 2.f);
  chase->EnableRotation();
  EXPECT_FLOAT_EQ(chase->chaseTime, 0.5f);

  chase->SetCameraMode(1);
  chase->Finish();
  EXPECT_EQ(b.localPosition(), Vector3(-6, 0, 0));
}

TEST_F(CameraRigTest, ChaseCamWithoutAnchorsStillFacesItsTargetOnceTheShakeIsOver) {
  engine::Transform& target = Object("Target", {3, 0, 3});
  engine::Transform& cam = Object("Chase", {0, 0, 0});
  auto* chase = cam.gameObject().AddComponent<ChaseCam>();
  chase->lookAt = &target;
  StepSeconds(0.6f);
  EXPECT_EQ(cam.position(), Vector3(0, 0, 0));
  EXPECT_LT(AngleOff(cam, target.position()), 0.1f);
}

TEST_F(CameraRigTest, ChaseCamRollsTowardTheRollAnchorsUp) {
  engine::Transform& anchor = Object("Anchor");
  engine::Transform& target = Object("Target", {0, 0, 10});
  engine::Transform& roll = Object("Roll");
  roll.SetEulerAngles({0, 0, 90});  // its up is world -X
  engine::Transform& cam = Object("Chase");
  auto* chase = cam.gameObject().AddComponent<ChaseCam>();
  chase->shakeDuration = 0.f;
  chase->moveTo = {&anchor};
  chase->lookAt = &target;
  chase->rollTo = &roll;
  Step();
  EXPECT_GT(glm::dot(cam.up(), Vector3(0, 1, 0)), 0.5f) << "the roll is smoothed, not snapped";
  StepSeconds(4.f);
  EXPECT_GT(glm::dot(cam.up(), roll.up()), 0.999f);
  EXPECT_LT(AngleOff(cam, target.position()), 0.1f);
}

TEST_F(CameraRigTest, StackFollowCopiesTheWorldPoseEveryFrame) {
  engine::Transform& parent = Object("Stack", {1, 0, 0});
  engine::Transform& pos = Object("Top");
  pos.SetParent(&parent, false);
  pos.SetLocalPosition({0, 2, 0});
  auto* follow = Object("Follower", {9, 9, 9}).gameObject().AddComponent<StackFollow>();
  follow->stackpos = &pos;
  Step();
  EXPECT_LT(glm::distance(follow->transform().position(), Vector3(1, 2, 0)), 1e-5f);
  parent.SetEulerAngles({0, 90, 0});
  parent.SetPosition({0, 0, 4});
  Step();
  EXPECT_LT(glm::distance(follow->transform().position(), pos.position()), 1e-5f);
  EXPECT_GT(std::fabs(glm::dot(follow->transform().rotation(), pos.rotation())), 0.99999f);
}

TEST_F(CameraRigTest, TrainCameraTurnsInPlaceTowardTheAimedPoint) {
  struct Case {
    const char* what;
    Vector3 offset;
    float speed;
    Vector3 aim;  // where it ends up looking; the start direction when it never turns
  };
  // The target stands at (10, 0, 10) turned 90 degrees and scaled: its right is world -Z, its up
  // world +Y, its forward world +X, and its scale does not stretch the offset.
  for (const Case& c : {Case{"at the target's origin", {0, 0, 0}, 1.f, {10, 0, 10}},
                        Case{"along the target's own axes", {2, 1, 3}, 1.f, {13, 1, 8}},
                        Case{"speed 0 never turns", {0, 0, 0}, 0.f, {0, 0, 1}}}) {
    SCOPED_TRACE(c.what);
    engine::Transform& target = Object("Target", {10, 0, 10});
    target.SetEulerAngles({0, 90, 0});
    target.SetLocalScale({3, 3, 3});
    engine::Transform& cam = Object("Train", {0, 0, 0});
    auto* train = cam.gameObject().AddComponent<TrainCamera>();
    train->target = &target;
    train->offset = c.offset;
    train->speed = c.speed;
    EXPECT_EQ(train->trs.get(), &cam);

    Step();
    const float first = AngleOff(cam, c.aim);
    StepSeconds(10.f);
    EXPECT_EQ(cam.position(), Vector3(0, 0, 0)) << "it never moves";
    EXPECT_LT(AngleOff(cam, c.aim), 0.1f);
    if (c.speed > 0.f) {
      EXPECT_GT(first, 1.f) << "the turn is eased, not snapped";
    }
    engine::DestroyImmediate(&cam.gameObject());
    engine::DestroyImmediate(&target.gameObject());
  }
}

}  // namespace
