/*
 * Loads one JSON level through the scene manager and checks that physics and rendering see what it
 * describes. The text is registered as an asset, added to the build list, loaded by name and
 * stepped once. Ray casts then probe the colliders, the captured log is searched for the malformed
 * hull, and the main camera is compared with the virtual camera's settings.
 */
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/EngineFixture.h"

using engine::Vector3;
using testing_support::EngineTest;

namespace {

// A level as the editor writes it: a main camera with a brain, a board camera following the
// board, a tile with a hex hull, a car with a solid box and a trigger, and a broken hull.
constexpr const char* kLevel = R"({ "objects": [
  { "id": "cam", "name": "Main Camera", "tag": "MainCamera",
    "components": [ { "type": "Camera", "orthographic": true, "clearFlags": "SolidColor",
                      "backgroundColor": "#102030FF", "depthTextureMode": 1 },
                    { "type": "CameraBrain", "defaultBlend": 0.5, "blendStyle": "Linear" } ] },
  { "id": "vcam", "name": "Board Camera",
    "components": [ { "type": "VirtualCamera", "lens": { "orthographicSize": 7 },
                      "follow": { "ref": "tile", "component": "Transform" },
                      "followOffset": [0, 10, 0] } ] },
  { "id": "tile", "name": "Tile", "layer": 8,
    "transform": { "position": [0, 0, 0] },
    "components": [ { "type": "ConvexHullCollider", "points": [
        [1, -0.1, 0], [0.5, -0.1, 0.866], [-0.5, -0.1, 0.866], [-1, -0.1, 0],
        [1, 0.1, 0], [0.5, 0.1, 0.866], [-0.5, 0.1, 0.866], [-1, 0.1, 0] ] } ] },
  { "id": "car", "name": "Car", "tag": "Car",
    "transform": { "position": [5, 0, 0] },
    "components": [ { "type": "BoxCollider", "size": [1, 1, 2] },
                    { "type": "BoxCollider", "isTrigger": true, "size": [1.2, 1, 2.2] } ] },
  { "id": "bad", "name": "Broken", "transform": { "position": [-5, 0, 0] },
    "components": [ { "type": "ConvexHullCollider", "points": [[0, 0, 0], [1, 0, 0]] } ] }
] })";

class SceneCollidersTest : public EngineTest {};

}  // namespace

TEST_F(SceneCollidersTest, CollidersAndCamerasComeUpFromLevelData) {
  Asset("scenes/Level.scene", kLevel);
  engine->scenes().buildList().Add("scenes/Level.scene");
  // The capture has to exist before the load, since the error about the broken hull is looked up
  // in it afterwards.
  engine::log::Capture log;
  engine->scenes().LoadSceneNow("Level");
  Step();

  engine::RaycastHit hit;
  // The tile's points cover only z from 0 to 0.866, so z = 0.4 aims inside the hull and not along
  // its edge. Its top is at y = 0.1, hence 5 - 0.1 = 4.9.
  ASSERT_TRUE(engine::Physics::Raycast({0, 5, 0.4f}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Tile");
  EXPECT_NEAR(hit.distance, 4.9f, 2e-3f);
  // The car's trigger box is as tall as its solid one, so distance alone could not tell them
  // apart. Ignoring triggers leaves the solid box, whose top at y = 0.5 gives 4.5.
  ASSERT_TRUE(engine::Physics::Raycast({5, 5, 0}, {0, -1, 0}, hit, 100.f,
                                       engine::LayerMask::kDefaultRaycastLayers,
                                       engine::QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject()->name(), "Car");
  EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);

  // The broken hull is named in the log and never hit.
  EXPECT_TRUE(log.Contains("convex hull on 'Broken' has 2 points", engine::log::Level::Error));
  EXPECT_FALSE(engine::Physics::Raycast({-5, 5, 0}, {0, -1, 0}));

  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(cam->orthographic);
  EXPECT_EQ(cam->depthTextureMode, engine::kDepthTextureDepth);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7.f);  // the brain took the board camera's lens
  // The followed tile at the origin plus followOffset gives (0, 10, 0).
  EXPECT_EQ(cam->transform().position(), Vector3(0, 10, 0));
}
