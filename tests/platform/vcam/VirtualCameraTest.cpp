/*
 * Checks how the brain on the main camera takes its position and lens from virtual cameras: which
 * of them is live, when it cuts, how it blends, and what following and noise add. Activating,
 * deactivating or destroying a virtual camera's object changes the live one at once, while the
 * real camera catches up only when the engine steps. The tests therefore change the set first,
 * then step, then read the camera.
 */
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/CameraNoise.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/EngineFixture.h"

using engine::CameraBrain;
using engine::Vector3;
using engine::VirtualCamera;
using testing_support::EngineTest;

namespace {

class VirtualCameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag(engine::kMainCameraTag);
    camera = go->AddComponent<engine::Camera>();
    camera->orthographic = true;
    brain = go->AddComponent<CameraBrain>();
    // With a linear blend of one second, each step of 0.25 covers a quarter of the way, so the
    // expected values are simple fractions.
    brain->defaultBlend = 1.f;
    brain->blendStyle = engine::CameraBlendStyle::Linear;
  }
  VirtualCamera* Vcam(const char* name, Vector3 at, float orthoSize, bool active = true) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    // Set before the component is added, so a camera made inactive never counts as activated.
    go->SetActive(active);
    auto* v = go->AddComponent<VirtualCamera>();
    v->lens.orthographicSize = orthoSize;
    return v;
  }
  Vector3 cameraPosition() const { return camera->transform().position(); }

  engine::Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

}  // namespace

TEST_F(VirtualCameraTest, TheLiveCameraIsTheLastActivated) {
  VirtualCamera* a = Vcam("a", {0, 0, 0}, 5);
  VirtualCamera* b = Vcam("b", {0, 0, 0}, 5);
  VirtualCamera* c = Vcam("c", {0, 0, 0}, 5, false);
  // c was created last but inactive, so b is the last one activated.
  EXPECT_EQ(VirtualCamera::live(), b);
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  EXPECT_EQ(VirtualCamera::live(), a);
  // With a gone, the live camera falls back to the one still active, b.
  a->gameObject().SetActive(false);
  EXPECT_EQ(VirtualCamera::live(), b);
  // Switching a set: deactivate all, activate one.
  for (VirtualCamera* v : {a, b, c}) v->gameObject().SetActive(false);
  c->gameObject().SetActive(true);
  EXPECT_EQ(VirtualCamera::live(), c);
  engine::DestroyImmediate(&c->gameObject());
  EXPECT_EQ(VirtualCamera::live(), nullptr);
}

TEST_F(VirtualCameraTest, TheBrainCutsToTheFirstCameraAndBlendsOnASwitch) {
  VirtualCamera* start = Vcam("start", {0, 10, 0}, 5);
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), start);
  EXPECT_EQ(cameraPosition(), Vector3(0, 10, 0));
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.f);
  EXPECT_FALSE(brain->isBlending());

  Vcam("play", {10, 10, 0}, 3);
  Step(1, 0.25);  // the switch frame: still where it was
  EXPECT_TRUE(brain->isBlending());
  EXPECT_NEAR(cameraPosition().x, 0.f, 1e-4f);
  // Two quarters after the switch frame: x is half way from 0 to 10 and the size half way from 5
  // to 3.
  Step(2, 0.25);  // half way
  EXPECT_NEAR(cameraPosition().x, 5.f, 1e-3f);
  EXPECT_NEAR(camera->orthographicSize, 4.f, 1e-3f);
  Step(2, 0.25);  // done, and then it follows the live camera exactly
  EXPECT_FALSE(brain->isBlending());
  EXPECT_NEAR(cameraPosition().x, 10.f, 1e-4f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 3.f);

  // The game changes the live lens; the camera takes it at once.
  brain->activeVirtualCamera()->SetOrthographicSize(2.5f);
  Step();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 2.5f);
}

TEST_F(VirtualCameraTest, ASwitchDuringABlendStartsFromWhereTheCameraIs) {
  Vcam("a", {0, 0, 0}, 5);
  Step();
  VirtualCamera* b = Vcam("b", {10, 0, 0}, 5);
  Step(1, 0.25);
  Step(2, 0.25);  // half way to b
  ASSERT_NEAR(cameraPosition().x, 5.f, 1e-3f);
  b->gameObject().SetActive(false);  // back to a, from x = 5
  Step(1, 0.25);
  EXPECT_NEAR(cameraPosition().x, 5.f, 1e-3f);
  // The new blend takes a full second of its own from x = 5 to 0, so half a second brings it to
  // 2.5.
  Step(2, 0.25);
  EXPECT_NEAR(cameraPosition().x, 2.5f, 1e-3f);
  // A zero blend time cuts.
  brain->defaultBlend = 0.f;
  // The blend back to a is only half done here, so the cut also replaces a blend that is still
  // running.
  b->gameObject().SetActive(true);
  Step();
  EXPECT_NEAR(cameraPosition().x, 10.f, 1e-4f);
}

TEST_F(VirtualCameraTest, FollowLookAtAndNoiseShapeTheHandedOutPose) {
  engine::GameObject* target = engine::GameObject::Create("target");
  target->transform().SetPosition({4, 0, 4});
  VirtualCamera* v = Vcam("rig", {0, 0, 0}, 5);
  v->follow = &target->transform();
  v->lookAt = &target->transform();
  v->followOffset = {0, 5, -5};
  Step();
  // The target at (4, 0, 4) plus the offset (0, 5, -5); the rig's own transform is moved, not just
  // the camera.
  EXPECT_EQ(v->transform().position(), Vector3(4, 5, -1));
  const Vector3 f = camera->transform().forward();
  // From (4, 5, -1) to the target is (0, -5, 5), which has length 5 times the root of 2, so y and
  // z are each 0.707 in size.
  EXPECT_NEAR(f.y, -std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(f.z, std::sqrt(0.5f), 1e-4f);

  // The target moves: the camera keeps its offset.
  target->transform().SetPosition({6, 0, 4});
  Step();
  EXPECT_NEAR(cameraPosition().x, 6.f, 1e-4f);

  // Noise shakes what the camera gets, within its amplitude, and leaves the rig's transform.
  auto* noise = v->gameObject().AddComponent<engine::CameraNoise>();
  noise->amplitude = {0.2f, 0.2f, 0.f};
  float largest = 0.f;
  for (int i = 0; i < 60; ++i) {
    Step();
    EXPECT_EQ(v->transform().position(), Vector3(6, 5, -1));
    const float off = glm::length(cameraPosition() - Vector3(6, 5, -1));
    // Up to 0.2 on x and on y and none on z, so the offset is at most the diagonal, about 0.283.
    EXPECT_LE(off, 0.2f * std::sqrt(2.f) + 1e-4f);
    largest = std::max(largest, off);
  }
  // The limit above would also hold with no shake at all; this proves that the noise moves the
  // camera.
  EXPECT_GT(largest, 0.05f);
  noise->amplitudeGain = 0.f;
  Step();
  EXPECT_NEAR(glm::length(cameraPosition() - Vector3(6, 5, -1)), 0.f, 1e-5f);
}
